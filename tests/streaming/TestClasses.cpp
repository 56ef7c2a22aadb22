/*
 * Implements small components whose setters store a value and then log it, and registers them so
 * that a form description can create and fill them by name. Setters report through Record, which
 * adds the component's name and passes the line to one spy shared by the whole process; CallLog
 * reads that spy and ClearCallLog empties it. Because the log outlives a single test, a test has
 * to clear it before the calls it wants to examine. Controls and panels point at each other
 * without ownership, and SetParent keeps both sides in step. RegisterTestClasses has to run before
 * a description names one of these classes.
 */
#include "tests/streaming/TestClasses.h"

#include <algorithm>
#include <mutex>

#include "platform/ClassRegistry.h"
#include "platform/FormDescription.h"
#include "tests/support/EventSpy.h"

namespace orvex::test {

using namespace platform;

namespace {

// SetColumns clamps to this bound, so a huge count in a description cannot make the width list
// grow without limit.
constexpr int kMaxTestColumns = 64;

constexpr TEnumIdent<TTestAlign> kAlignIdents[] = {
    {"taLeftJustify", TTestAlign::taLeftJustify},
    {"taRightJustify", TTestAlign::taRightJustify},
    {"taCenter", TTestAlign::taCenter},
};

constexpr TEnumIdent<TTestOption> kOptionIdents[] = {
    {"toFirst", TTestOption::toFirst},
    {"toSecond", TTestOption::toSecond},
    {"toThird", TTestOption::toThird},
    {"toFourth", TTestOption::toFourth},
};

// The one log of every test class's setter calls.
platform::testing::EventSpy& CallSpy() {
    // Created on first use, so it is ready whichever test or setter reaches it first.
    static platform::testing::EventSpy spy;
    return spy;
}

}  // namespace

std::vector<std::string> CallLog() {
    return CallSpy().Log();
}

void ClearCallLog() {
    CallSpy().Clear();
}

TTestControl::TTestControl(TComponent* AOwner) : TComponent(AOwner) {}

// Takes the control out of its panel's list, which would otherwise keep a pointer to a destroyed
// object.
TTestControl::~TTestControl() {
    SetParent(nullptr);
}

// Builds "Name.what" and marks calls made while csLoading is not set, for example "Label1.Left=5
// (not loading)". The spy splits a line at its first space and joins it again with one, so CallLog
// returns exactly this text. A setter that runs before the component has a name logs ".Left=5".
void TTestControl::Record(const std::string& what) {
    const bool loading = ComponentState().Contains(csLoading);
    CallSpy().Add(Name() + "." + what + (loading ? "" : " (not loading)"));
}

void TTestControl::SetLeft(int value) {
    m_left = value;
    Record("Left=" + std::to_string(value));
}

void TTestControl::SetVisible(bool value) {
    m_visible = value;
    Record(std::string("Visible=") + (value ? "true" : "false"));
}

void TTestControl::SetColor(TColor value) {
    m_color = value;
    Record("Color=" + std::to_string(value));
}

void TTestControl::SetSmall(std::int16_t value) {
    m_small = value;
    Record("Small=" + std::to_string(value));
}

// Logs the ordinal, not the identifier: taCenter appears as "Alignment=2".
void TTestControl::SetAlignment(TTestAlign value) {
    m_alignment = value;
    Record("Alignment=" + std::to_string(static_cast<int>(value)));
}

void TTestControl::SetOptions(TTestOptions value) {
    m_options = value;
    Record("Options=" + std::to_string(value.Value()));
}

// Leaves the old panel before entering the new one, so a control is never listed in two panels
// through this path. The early return keeps a repeated call with the same panel from listing the
// control twice. Null only detaches.
void TTestControl::SetParent(TTestPanel* parent) {
    if (parent == m_parent) return;
    if (m_parent != nullptr) m_parent->RemoveControl(this);
    m_parent = parent;
    if (m_parent != nullptr) m_parent->InsertControl(this);
}

// Goes to the spy directly rather than through Record, so the line is "Loaded Label1", with no
// "(not loading)" mark whatever the state is.
void TTestControl::Loaded() {
    TComponent::Loaded();
    CallSpy().Add("Loaded " + Name());
}

// The loop walks a copy of the list because SetParent(nullptr) calls back into RemoveControl,
// which erases from m_controls and would invalidate the iteration.
TTestPanel::~TTestPanel() {
    // Children outliving their parent must not point back at it.
    for (TTestControl* control : std::vector<TTestControl*>(m_controls)) control->SetParent(nullptr);
}

// Out-of-range counts are adjusted, not refused, and the log shows the adjusted number: 100 is
// logged as "Columns=64" and -3 as "Columns=0". Columns that remain keep their widths.
void TTestPanel::SetColumns(int count) {
    count = std::clamp(count, 0, kMaxTestColumns);
    // The 64 here is the starting width of each added column and is independent of
    // kMaxTestColumns.
    m_widths.resize(static_cast<std::size_t>(count), 64);
    Record("Columns=" + std::to_string(count));
}

// The check comes before the store and the log, so a refused index changes nothing and leaves no
// line. With 3 columns, 0 to 2 are accepted; a new panel has none and refuses even 0.
void TTestPanel::SetWidths(int index, int width) {
    if (index < 0 || index >= Columns()) throw Exception("column index " + std::to_string(index) + " out of range");
    m_widths[static_cast<std::size_t>(index)] = width;
    Record("Widths[" + std::to_string(index) + "]=" + std::to_string(width));
}

void TTestPanel::SetItems(const std::vector<std::string>& items) {
    m_items = items;
    Record("Items=" + std::to_string(items.size()));
}

// The value is left out of the log line, so a test has to read Scale() to check it.
void TTestPanel::SetScale(double value) {
    m_scale = value;
    Record("Scale");
}

void TTestPanel::SetPicture(const std::vector<std::uint8_t>& bytes) {
    m_picture = bytes;
    Record("Picture=" + std::to_string(bytes.size()));
}

void TTestPanel::SetSections(const platform::TCollectionItems& items) {
    m_sections = items;
    Record("Sections=" + std::to_string(items.size()));
}

// Removes every entry equal to the pointer and does nothing when there is none. The pointer is
// only compared, not followed.
void TTestPanel::RemoveControl(TTestControl* control) {
    m_controls.erase(std::remove(m_controls.begin(), m_controls.end(), control), m_controls.end());
}

void TTestLabel::SetCaption(const std::string& value) {
    m_caption = value;
    Record("Caption=" + value);
}

void TTestForm::SetCaption(const std::string& value) {
    m_caption = value;
    Record("Caption=" + value);
}

// The TComponent base is already built when this throws, so the language runs the base destructor,
// but not that of TTestBroken.
TTestBroken::TTestBroken(TComponent* AOwner) : TComponent(AOwner) {
    throw Exception("no resources for TTestBroken");
}

// Later calls return without registering again. If a registration throws, the flag stays unset and
// the next call starts over from the first class. Each parent is registered ahead of the classes
// that name it.
void RegisterTestClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterStandardClasses();

        RegisterClass<TTestControl>("TTestControl", "");
        RegisterInteger<TTestControl>("Left", &TTestControl::SetLeft, &TTestControl::Left);
        RegisterBoolean<TTestControl>("Visible", &TTestControl::SetVisible, &TTestControl::Visible);
        RegisterColor<TTestControl>("Color", &TTestControl::SetColor, &TTestControl::Color);
        RegisterInteger<TTestControl>("Small", &TTestControl::SetSmall, &TTestControl::Small);
        RegisterEnumeration<TTestControl>("Alignment", kAlignIdents, &TTestControl::SetAlignment,
                                          &TTestControl::Alignment);
        RegisterSet<TTestControl>("Options", kOptionIdents, &TTestControl::SetOptions, &TTestControl::Options);
        RegisterObject<TTestControl>("Font", &TTestControl::Font);
        RegisterEvent<TTestControl>("OnClick", &TTestControl::OnClick);
        RegisterEvent<TTestControl>("OnMove", &TTestControl::OnMove);
        // Accepts a TTestForm too, as it derives from TTestPanel. With a label as container it
        // throws "TTestLabel cannot hold controls" before the child's parent changes.
        RegisterChildInserter<TTestControl>([](TTestControl& child, TComponent& container) {
            auto* panel = dynamic_cast<TTestPanel*>(&container);
            if (panel == nullptr) throw Exception(container.ClassName() + " cannot hold controls");
            child.SetParent(panel);
        });

        RegisterClass<TTestPanel>("TTestPanel", "TTestControl");
        RegisterInteger<TTestPanel>("Columns", &TTestPanel::SetColumns, &TTestPanel::Columns);
        RegisterIntegerList<TTestPanel>("Widths", &TTestPanel::SetWidths);
        RegisterStringList<TTestPanel>("Items", &TTestPanel::SetItems, &TTestPanel::Items);
        RegisterFloat<TTestPanel>("Scale", &TTestPanel::SetScale, &TTestPanel::Scale);
        RegisterBinary<TTestPanel>("Picture", &TTestPanel::SetPicture);
        RegisterCollection<TTestPanel>("Sections", &TTestPanel::SetSections);

        RegisterClass<TTestLabel>("TTestLabel", "TTestControl");
        RegisterString<TTestLabel>("Caption", &TTestLabel::SetCaption, &TTestLabel::Caption);

        RegisterClass<TTestForm>("TTestForm", "TTestPanel");
        RegisterString<TTestForm>("Caption", &TTestForm::SetCaption, &TTestForm::Caption);
        RegisterEvent<TTestForm>("OnShow", &TTestForm::OnShow);

        RegisterClass<TTestBroken>("TTestBroken", "");
    });
}

}  // namespace orvex::test
