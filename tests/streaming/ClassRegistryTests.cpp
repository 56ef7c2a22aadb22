// The registry without any loader: classes and their chains, inherited and
// replaced properties, typed conversion of values, named constants and handlers.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ClassRegistry.h"

namespace {

using namespace platform;

enum class TShade { shLight, shDark };
// The order of the flags matters: the conversion test expects flA and flC together to give 0b101,
// so they must stay at positions 0 and 2.
enum class TFlag { flA, flB, flC };
using TFlags = TSet<TFlag>;

constexpr TEnumIdent<TShade> kShadeIdents[] = {{"shLight", TShade::shLight}, {"shDark", TShade::shDark}};
constexpr TEnumIdent<TFlag> kFlagIdents[] = {{"flA", TFlag::flA}, {"flB", TFlag::flB}, {"flC", TFlag::flC}};

class TBase : public TComponent {
public:
    using TComponent::TComponent;
    std::string ClassName() const override { return "TRegBase"; }
    int Size() const { return m_size; }
    void SetSize(int v) { m_size = v; }
    std::uint8_t Byte() const { return m_byte; }
    // The parameter type sets the range of the property: a std::uint8_t allows 0..255. The check
    // has to happen before this call, since the conversion would silently turn 256 into 0.
    void SetByte(std::uint8_t v) { m_byte = v; }
    TShade Shade() const { return m_shade; }
    void SetShade(TShade v) { m_shade = v; }
    TFlags Flags() const { return m_flags; }
    void SetFlags(TFlags v) { m_flags = v; }
    // Three registered properties end up here: Size of TRegBase, the Size that TRegDerived puts in
    // its place, and Level. A write through one is seen by a read through the others.
    int m_size = 0;
    std::uint8_t m_byte = 0;
    TShade m_shade = TShade::shLight;
    TFlags m_flags;
};

// Publishes Size again with a setter of its own that doubles the value.
class TDerived : public TBase {
public:
    using TBase::TBase;
    std::string ClassName() const override { return "TRegDerived"; }
    // Goes through SetSize, so writing 5 stores 10. The getter registered beside it is
    // TBase::Size, which returns the stored 10 and not the 5 that was written.
    void SetDoubledSize(int v) { SetSize(2 * v); }
};

// One property of every kind that holds a single value.
class TEveryKind : public TComponent {
public:
    using TComponent::TComponent;
    std::string ClassName() const override { return "TRegEveryKind"; }
    bool Visible() const { return m_visible; }
    void SetVisible(bool Value) { m_visible = Value; }
    const std::string& Caption() const { return m_caption; }
    void SetCaption(const std::string& Value) { m_caption = Value; }
    std::int32_t Color() const { return m_color; }
    void SetColor(std::int32_t Value) { m_color = Value; }
    float Scale() const { return m_scale; }
    void SetScale(float Value) { m_scale = Value; }
    std::vector<std::string> Lines() const { return m_lines; }
    void SetLines(std::vector<std::string> Value) { m_lines = std::move(Value); }
    // Picture and Sections have a setter but no getter. Tests look at m_picture and m_sections
    // directly, so these fields have to stay public.
    void SetPicture(const std::vector<std::uint8_t>& Value) { m_picture = Value; }
    void SetSections(const TCollectionItems& Value) { m_sections = Value; }
    bool m_visible = false;
    std::string m_caption;
    std::int32_t m_color = 0;
    float m_scale = 0;
    std::vector<std::string> m_lines;
    std::vector<std::uint8_t> m_picture;
    TCollectionItems m_sections;
};

class TUnrelated : public TComponent {
public:
    using TComponent::TComponent;
    std::string ClassName() const override { return "TRegUnrelated"; }
};

// FindClass and GetClass take no registry argument, so all the fixture's tests work on one shared
// registry. Filling it once keeps test order and test filters from mattering.
void RegisterOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterClass<TBase>("TRegBase", "");
    RegisterInteger<TBase>("Size", &TBase::SetSize, &TBase::Size);
    RegisterInteger<TBase>("Byte", &TBase::SetByte, &TBase::Byte);
    RegisterEnumeration<TBase>("Shade", kShadeIdents, &TBase::SetShade, &TBase::Shade);
    RegisterSet<TBase>("Flags", kFlagIdents, &TBase::SetFlags, &TBase::Flags);
    // Level is a second view of Size that also accepts names from the group TRegLevel. Lambdas
    // that take the object as their first argument stand in for member pointers.
    RegisterIdentInteger<TBase>("Level", "TRegLevel", [](TBase& b, int v) { b.SetSize(v); },
                                [](const TBase& b) { return b.Size(); });
    // lvHigh and lvTop share the value 100, so the order of these two calls decides which name a
    // read of Level gives. Swapping them would break the conversion test.
    RegisterIdentConstant("lvHigh", 100, "TRegLevel");
    RegisterIdentConstant("lvTop", 100, "TRegLevel");
    RegisterClass<TDerived>("TRegDerived", "TRegBase");
    // Replaces the inherited Size for TRegDerived only; TRegBase keeps its own setter. The getter
    // may be a pointer to a TBase member because C++ converts it to one of the derived class.
    RegisterInteger<TDerived>("Size", &TDerived::SetDoubledSize, &TBase::Size);
    RegisterClass<TUnrelated>("TRegUnrelated", "");
    RegisterClass<TEveryKind>("TRegEveryKind", "");
    RegisterBoolean<TEveryKind>("Visible", &TEveryKind::SetVisible, &TEveryKind::Visible);
    RegisterString<TEveryKind>("Caption", &TEveryKind::SetCaption, &TEveryKind::Caption);
    RegisterColor<TEveryKind>("Color", &TEveryKind::SetColor, &TEveryKind::Color);
    RegisterFloat<TEveryKind>("Scale", &TEveryKind::SetScale, &TEveryKind::Scale);
    RegisterStringList<TEveryKind>("Lines", &TEveryKind::SetLines, &TEveryKind::Lines);
    RegisterBinary<TEveryKind>("Picture", &TEveryKind::SetPicture);
    RegisterCollection<TEveryKind>("Sections", &TEveryKind::SetSections);
    RegisterIdentConstant("clRegCoffee", 0xC0FFEE);
}

class Registry : public testing::Test {
protected:
    void SetUp() override { RegisterOnce(); }
};

TEST_F(Registry, FindsClassesByNameWithoutRegardToCase) {
    // Comparing addresses shows that both lookups lead to one and the same TClassInfo. They differ
    // for an unknown class: FindClass returns null, GetClass throws.
    EXPECT_EQ(FindClass("tregderived"), &GetClass("TRegDerived"));
    EXPECT_EQ(FindClass("TRegMissing"), nullptr);
    EXPECT_THROW(GetClass("TRegMissing"), EPropertyError);
    EXPECT_EQ(GetClass("TRegDerived").Parent(), FindClass("TRegBase"));
}

TEST_F(Registry, AnswersInheritsFromAlongTheChain) {
    struct TCase {
        const char* Class;
        const char* Ancestor;
        bool Expected;
    };
    // A class counts as its own ancestor, and the relation does not hold in the other direction.
    // An unregistered class gives false, with no exception.
    for (const TCase& c : {TCase{"TRegDerived", "TRegBase", true}, TCase{"TRegDerived", "TRegDerived", true},
                           TCase{"TRegBase", "TRegDerived", false}, TCase{"TRegUnrelated", "TRegBase", false},
                           TCase{"TRegMissing", "TRegBase", false}}) {
        EXPECT_EQ(InheritsFrom(c.Class, c.Ancestor), c.Expected) << c.Class << " / " << c.Ancestor;
    }
}

TEST_F(Registry, CreatesComponentsOwnedByTheGivenOwner) {
    TUnrelated owner(nullptr);
    // The caller gets a plain pointer but does not delete it: the component belongs to owner,
    // which counts it in ComponentCount.
    TComponent* created = GetClass("TRegDerived").Create(&owner);
    EXPECT_NE(dynamic_cast<TDerived*>(created), nullptr);
    EXPECT_EQ(created->Owner(), &owner);
    EXPECT_EQ(owner.ComponentCount(), 1);
}

TEST_F(Registry, RefusesContradictingRegistrations) {
    // An exact repeat is accepted. The next three calls each change one thing: the parent, the C++
    // type behind the name, and the name of a type already registered.
    EXPECT_NO_THROW(RegisterClass<TBase>("TRegBase", ""));
    EXPECT_THROW(RegisterClass<TBase>("TRegBase", "TRegUnrelated"), EPropertyError);
    EXPECT_THROW(RegisterClass<TUnrelated>("TRegBase", ""), EPropertyError);
    EXPECT_THROW(RegisterClass<TBase>("TRegOtherName", ""), EPropertyError);
}

TEST_F(Registry, InheritsPropertiesAndLetsADerivedClassReplaceOne) {
    TDerived derived(nullptr);
    const TClassInfo& cls = GetClass("TRegDerived");
    // Property names ignore case. The lookup begins at TRegDerived and finds the replaced Size
    // there, so 5 is stored as 10; Shade is not registered there and comes from TRegBase.
    SetPropertyValue(derived, cls, "size", TPropertyValue::FromInteger(5));
    SetPropertyValue(derived, cls, "Shade", TPropertyValue::FromIdent("shDark"));
    EXPECT_EQ(derived.Size(), 10);
    EXPECT_EQ(derived.Shade(), TShade::shDark);
    TBase base(nullptr);
    SetPropertyValue(base, GetClass("TRegBase"), "Size", TPropertyValue::FromInteger(5));
    EXPECT_EQ(base.Size(), 5);
}

TEST_F(Registry, ConvertsValuesToTheSettersTypes) {
    TBase base(nullptr);
    const TClassInfo& cls = GetClass("TRegBase");
    SetPropertyValue(base, cls, "Byte", TPropertyValue::FromInteger(255));
    // Order and repetition have no effect in a set: flA gives bit 0 and flC bit 2, so the value is
    // 0b001 | 0b100 = 0b101.
    SetPropertyValue(base, cls, "Flags", TPropertyValue::FromSet({"flC", "flA", "flA"}));
    SetPropertyValue(base, cls, "Level", TPropertyValue::FromIdent("LVHIGH"));
    EXPECT_EQ(base.Byte(), 255);
    EXPECT_EQ(base.Flags().Value(), 0b101u);
    EXPECT_EQ(base.Size(), 100);
    // The first name registered for a value is the one read back.
    EXPECT_EQ(GetPropertyValue(base, cls, "Level"), TPropertyValue::FromIdent("lvHigh"));
    // No constant of the group has the value 7, so reading gives back a plain integer instead of a
    // name.
    SetPropertyValue(base, cls, "Level", TPropertyValue::FromInteger(7));
    EXPECT_EQ(GetPropertyValue(base, cls, "Level"), TPropertyValue::FromInteger(7));
}

TEST_F(Registry, RejectsValuesThatDoNotFit) {
    TBase base(nullptr);
    const TClassInfo& cls = GetClass("TRegBase");
    struct TCase {
        const char* Property;
        TPropertyValue Value;
        const char* Message;
    };
    // The values 256 and -1 lie just outside both ends of 0..255. The whole message is compared,
    // so a change of wording in the registry has to be repeated here.
    for (const TCase& c :
         {TCase{"Byte", TPropertyValue::FromInteger(256),
                "value 256 is out of range for property 'Byte' of class TRegBase (0..255)"},
          TCase{"Byte", TPropertyValue::FromInteger(-1),
                "value -1 is out of range for property 'Byte' of class TRegBase (0..255)"},
          TCase{"Shade", TPropertyValue::FromIdent("shGrey"), "'shGrey' is not a value of property 'Shade' of class TRegBase"},
          TCase{"Flags", TPropertyValue::FromList({}),
                "property 'Flags' of class TRegBase expects a set, not a list"},
          TCase{"Level", TPropertyValue::FromIdent("lvLow"),
                "'lvLow' is not a known value of property 'Level' of class TRegBase"},
          TCase{"Missing", TPropertyValue::FromInteger(1), "property 'Missing' does not exist in class TRegBase"}}) {
        try {
            SetPropertyValue(base, cls, c.Property, c.Value);
            ADD_FAILURE() << "accepted " << c.Property;
        } catch (const EPropertyError& error) {
            EXPECT_EQ(error.Message(), c.Message);
        }
    }
    // One object serves all the rows, so a single check at the end shows that no refused value was
    // stored in these two fields.
    EXPECT_EQ(base.Byte(), 0);
    EXPECT_EQ(base.Shade(), TShade::shLight);
}

TEST_F(Registry, NeverAppliesAPropertyToAnObjectOfAnotherType) {
    TUnrelated other(nullptr);
    // The object and the class description are passed separately and may disagree. Calling
    // TBase::SetSize on a TUnrelated would be undefined behaviour, so the call must throw before
    // that.
    EXPECT_THROW(SetPropertyValue(other, GetClass("TRegBase"), "Size", TPropertyValue::FromInteger(1)),
                 EPropertyError);
}

// Each kind applies through its own conversion and reads back through the
// matching one; binary data and collections are not read back.
TEST_F(Registry, AppliesEveryKindAndReadsItBackAsWritten) {
    // Two items: the first holds one property, Width = 40, and the second is empty, so an item
    // without properties has to be kept as well.
    const TCollectionItems sections = {{{"Width", TPropertyValue::FromInteger(40)}}, {}};
    struct TCase {
        const char* Property;
        TPropertyValue Written;
        std::optional<TPropertyValue> ReadBack;
    };
    // Reading gives one canonical form, whatever was written: TRUE comes back as True, and the
    // integer 2 written to Scale comes back as the float 2.
    for (const TCase& c : {
             TCase{"Visible", TPropertyValue::FromIdent("TRUE"), TPropertyValue::FromIdent("True")},
             TCase{"Caption", TPropertyValue::FromString("Name"), TPropertyValue::FromString("Name")},
             TCase{"Color", TPropertyValue::FromIdent("clRegCoffee"), TPropertyValue::FromIdent("clRegCoffee")},
             TCase{"Color", TPropertyValue::FromInteger(0x123456), TPropertyValue::FromInteger(0x123456)},
             TCase{"Scale", TPropertyValue::FromFloat(1.5), TPropertyValue::FromFloat(1.5)},
             TCase{"Scale", TPropertyValue::FromInteger(2), TPropertyValue::FromFloat(2)},
             TCase{"Lines",
                   TPropertyValue::FromList({TPropertyValue::FromString("a"), TPropertyValue::FromString("b")}),
                   TPropertyValue::FromList({TPropertyValue::FromString("a"), TPropertyValue::FromString("b")})},
             TCase{"Picture", TPropertyValue::FromBinary({0x09, 0x54}), std::nullopt},
             TCase{"Sections", TPropertyValue::FromCollection(sections), std::nullopt},
         }) {
        SCOPED_TRACE(c.Property);
        TEveryKind object(nullptr);
        const TClassInfo& cls = GetClass("TRegEveryKind");
        SetPropertyValue(object, cls, c.Property, c.Written);
        if (c.ReadBack) {
            EXPECT_EQ(GetPropertyValue(object, cls, c.Property), *c.ReadBack);
        } else {
            EXPECT_THROW(GetPropertyValue(object, cls, c.Property), EPropertyError);
        }
    }
    // Since these two can't be read through the registry, the bytes and items are compared in the
    // fields themselves.
    TEveryKind object(nullptr);
    SetPropertyValue(object, GetClass("TRegEveryKind"), "Picture", TPropertyValue::FromBinary({0x09, 0x54}));
    SetPropertyValue(object, GetClass("TRegEveryKind"), "Sections", TPropertyValue::FromCollection(sections));
    EXPECT_EQ(object.m_picture, (std::vector<std::uint8_t>{0x09, 0x54}));
    EXPECT_EQ(object.m_sections, sections);
}

// A value of the wrong kind is refused with the kind the property expects; on
// an object of another class the class is what is reported, whatever the value.
TEST_F(Registry, NamesWhatAPropertyExpectsAndChecksTheObjectFirst) {
    struct TCase {
        const char* Property;
        TPropertyValue Value;
        const char* Message;
    };
    // Text is not converted: the string 1.5 is refused for Scale. In Lines the list itself is the
    // right kind, so the message points to the item, counted from 1.
    for (const TCase& c : {
             TCase{"Visible", TPropertyValue::FromInteger(1),
                   "property 'Visible' of class TRegEveryKind expects True or False, not an integer"},
             TCase{"Caption", TPropertyValue::FromInteger(1),
                   "property 'Caption' of class TRegEveryKind expects a string, not an integer"},
             TCase{"Color", TPropertyValue::FromString("red"),
                   "property 'Color' of class TRegEveryKind expects a colour, not a string"},
             TCase{"Scale", TPropertyValue::FromString("1.5"),
                   "property 'Scale' of class TRegEveryKind expects a floating-point number, not a string"},
             TCase{"Lines", TPropertyValue::FromList({TPropertyValue::FromInteger(1)}),
                   "item 1 of property 'Lines' of class TRegEveryKind is an integer, not a string"},
             TCase{"Picture", TPropertyValue::FromString("0954"),
                   "property 'Picture' of class TRegEveryKind expects binary data, not a string"},
             TCase{"Sections", TPropertyValue::FromList({}),
                   "property 'Sections' of class TRegEveryKind expects a collection, not a list"},
         }) {
        SCOPED_TRACE(c.Property);
        const TClassInfo& cls = GetClass("TRegEveryKind");
        TEveryKind object(nullptr);
        try {
            SetPropertyValue(object, cls, c.Property, c.Value);
            ADD_FAILURE() << "accepted " << c.Property;
        } catch (const EPropertyError& error) {
            EXPECT_EQ(error.Message(), c.Message);
        }
        // Each value here is also of the wrong kind, so both faults are present at once and the
        // message shows which check runs first.
        TUnrelated other(nullptr);
        try {
            SetPropertyValue(other, cls, c.Property, c.Value);
            ADD_FAILURE() << "applied " << c.Property << " to another class";
        } catch (const EPropertyError& error) {
            EXPECT_EQ(error.Message(), "property '" + std::string(c.Property) +
                                           "' of class TRegEveryKind cannot be applied to an object of class "
                                           "TRegUnrelated");
        }
    }
}

TEST(HandlerTable, FindsHandlersByNameAndReplacesOnReRegistration) {
    THandlerTable table;
    int which = 0;
    table.RegisterHandler("Show", TNotifyEvent{[&](TObject*) { which = 1; }});
    table.RegisterHandler("SHOW", TNotifyEvent{[&](TObject*) { which = 2; }});
    const std::any* found = table.Find("show");
    ASSERT_NE(found, nullptr);
    // The cast must name the exact type stored, TNotifyEvent; for another type any_cast throws
    // std::bad_any_cast. Both handlers ignore the sender, so null will do.
    std::any_cast<TNotifyEvent>(*found)(nullptr);
    EXPECT_EQ(which, 2);
    EXPECT_EQ(table.Find("Hide"), nullptr);
}

}  // namespace
