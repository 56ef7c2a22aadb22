// Feeds arbitrary text to the form-description loader on a fresh form whose
// classes are the small test components (panels, labels, a component whose
// constructor fails) plus the registered standard classes. The loader may
// reject the text only with EFormDescriptionError; any other exception, a
// crash, a leak or undefined behaviour is a bug, and so is a failed load that
// leaves components behind or a component still marked as loading.
//
// Build and run (clang only):
//   cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
//         -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVEX_BUILD_FUZZERS=ON
//   cmake --build build-fuzz --target form_description_fuzzer
//   mkdir -p fuzz-corpus && build-fuzz/fuzz/form_description_fuzzer \
//       -dict=fuzz/form_description.dict -max_total_time=600 fuzz-corpus fuzz/seeds
// New inputs go to fuzz-corpus (not committed); fuzz/seeds holds the seeds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/FormDescription.h"
#include "tests/streaming/TestClasses.h"

namespace {

using namespace platform;
using namespace orvex::test;

void Require(bool condition) {
    if (!condition) std::abort();
}

const THandlerTable& Handlers() {
    static const THandlerTable table = [] {
        THandlerTable handlers;
        handlers.RegisterHandler("FormShow", TNotifyEvent{[](TObject*) {}});
        handlers.RegisterHandler("ItemClick", TNotifyEvent{[](TObject*) {}});
        handlers.RegisterHandler("ItemMove", TTestMoveEvent{[](TObject*, int, int) {}});
        return handlers;
    }();
    return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = (RegisterTestClasses(), true);
    (void)registered;
    TCallLog::Instance().Clear();

    TTestForm form(nullptr);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    bool loaded = false;
    try {
        LoadFormDescription(form, text, Handlers());
        loaded = true;
    } catch (const EFormDescriptionError& error) {
        Require(!error.Message().empty());
    }
    Require(!form.ComponentState().Contains(csLoading));
    if (!loaded) {
        Require(form.ComponentCount() == 0);
        Require(form.Controls().empty());
    }
    for (int i = 0; i < form.ComponentCount(); ++i) {
        Require(!form.Components(i)->ComponentState().Contains(csLoading));
        Require(form.Components(i)->Owner() == &form);
    }
    return 0;
}
