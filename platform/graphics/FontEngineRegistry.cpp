/*
 * Holds the one font engine in use, creating the FreeType engine on first need.
 */
#include "platform/FontEngine.h"

namespace platform {

namespace {

std::unique_ptr<TFontEngine>& CurrentEngine() {
    static std::unique_ptr<TFontEngine> engine;
    return engine;
}

}  // namespace

// Destroys the previous engine, so references from FontEngine() must not be kept across this call.
void SetFontEngine(std::unique_ptr<TFontEngine> engine) { CurrentEngine() = std::move(engine); }

TFontEngine& FontEngine() {
    auto& engine = CurrentEngine();
    if (!engine) engine = std::make_unique<TFreeTypeFontEngine>();
    return *engine;
}

}  // namespace platform
