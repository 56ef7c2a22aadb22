// Kept so that test programs listing it still build: the list view helpers are
// defined in tests/support (orvex_test_support), which every test links.
