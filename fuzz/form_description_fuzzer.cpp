// Feeds arbitrary text to the form-description loader on a fresh form: a real
// TForm on the headless backend when the text's root class is a form class,
// otherwise a test form whose classes are the small test components (panels,
// labels, a component whose constructor fails). Each input is loaded twice:
// strictly, and with the porting option that skips unknown classes and
// properties. The loader may
// reject the text only with EFormDescriptionError; any other exception, a
// crash, a leak or undefined behaviour is a bug, and so is a failed load that
// leaves components behind or a component still marked as loading.
//
// Build and run (clang only):
//   cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVEX_BUILD_FUZZERS=ON
//   cmake --build build-fuzz --target form_description_fuzzer
//   mkdir -p fuzz-corpus
//   build-fuzz/fuzz/form_description_fuzzer -dict=fuzz/form_description.dict -max_total_time=600 fuzz-corpus fuzz/seeds
// New inputs go to fuzz-corpus (not committed); fuzz/seeds holds the seeds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <memory>

#include "platform/FontEngine.h"
#include "platform/FormDescription.h"
#include "platform/Forms.h"
#include "platform/HeadlessBackend.h"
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
        handlers.RegisterHandler("BButExitClick", TNotifyEvent{[](TObject*) {}});
        handlers.RegisterHandler("RLDragOver",
                                 TDragOverEvent{[](TObject*, TObject*, int, int, TDragState, bool&) {}});
        return handlers;
    }();
    return table;
}

void Setup() {
    RegisterTestClasses();
    SetBackend(std::make_unique<THeadlessBackend>());
    SetFontEngine(std::make_unique<TFixedFontEngine>(6, 10));
}

bool RootIsForm(std::string_view text) {
    try {
        const TClassInfo* cls = FindClass(ParseFormDescription(text).ClassName);
        return cls != nullptr && cls->InheritsFrom("TForm");
    } catch (const EFormDescriptionError&) {
        return false;
    }
}

// Loads the text into the root and checks what a load must leave behind.
template <typename TRoot>
void LoadInto(TRoot& root, std::string_view text, const TFormLoadOptions& options) {
    bool loaded = false;
    try {
        const std::vector<TSkippedFormItem> skipped = LoadFormDescription(root, text, Handlers(), options);
        Require(options.Unknown == TUnknownItems::Skip || skipped.empty());
        for (const TSkippedFormItem& item : skipped) Require(item.Line > 0 && !item.Message.empty());
        loaded = true;
    } catch (const EFormDescriptionError& error) {
        Require(!error.Message().empty());
    }
    Require(!root.ComponentState().Contains(csLoading));
    if (!loaded) Require(root.ComponentCount() == 0);
    for (int i = 0; i < root.ComponentCount(); ++i) {
        Require(!root.Components(i)->ComponentState().Contains(csLoading));
        Require(root.Components(i)->Owner() == &root);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = (Setup(), true);
    (void)ready;
    ClearCallLog();

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const bool rootIsForm = RootIsForm(text);
    for (const TUnknownItems unknown : {TUnknownItems::Fail, TUnknownItems::Skip}) {
        const TFormLoadOptions options{unknown};
        if (rootIsForm) {
            TForm form(nullptr);
            LoadInto(form, text, options);
            if (form.ComponentCount() == 0) Require(form.ControlCount() == 0);
        } else {
            TTestForm form(nullptr);
            LoadInto(form, text, options);
            if (form.ComponentCount() == 0) Require(form.Controls().empty());
        }
    }
    return 0;
}
