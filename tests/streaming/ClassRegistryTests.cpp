// The registry without any loader: classes and their chains, inherited and
// replaced properties, typed conversion of values, named constants and handlers.
#include <gtest/gtest.h>

#include "platform/ClassRegistry.h"

namespace {

using namespace platform;

enum class TShade { shLight, shDark };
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
    void SetByte(std::uint8_t v) { m_byte = v; }
    TShade Shade() const { return m_shade; }
    void SetShade(TShade v) { m_shade = v; }
    TFlags Flags() const { return m_flags; }
    void SetFlags(TFlags v) { m_flags = v; }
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
    void SetDoubledSize(int v) { SetSize(2 * v); }
};

class TUnrelated : public TComponent {
public:
    using TComponent::TComponent;
    std::string ClassName() const override { return "TRegUnrelated"; }
};

void RegisterOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterClass<TBase>("TRegBase", "");
    RegisterInteger<TBase>("Size", &TBase::SetSize, &TBase::Size);
    RegisterInteger<TBase>("Byte", &TBase::SetByte, &TBase::Byte);
    RegisterEnumeration<TBase>("Shade", kShadeIdents, &TBase::SetShade, &TBase::Shade);
    RegisterSet<TBase>("Flags", kFlagIdents, &TBase::SetFlags, &TBase::Flags);
    RegisterIdentInteger<TBase>("Level", "TRegLevel", [](TBase& b, int v) { b.SetSize(v); },
                                [](const TBase& b) { return b.Size(); });
    RegisterIdentConstant("lvHigh", 100, "TRegLevel");
    RegisterIdentConstant("lvTop", 100, "TRegLevel");
    RegisterClass<TDerived>("TRegDerived", "TRegBase");
    RegisterInteger<TDerived>("Size", &TDerived::SetDoubledSize, &TBase::Size);
    RegisterClass<TUnrelated>("TRegUnrelated", "");
}

class Registry : public testing::Test {
protected:
    void SetUp() override { RegisterOnce(); }
};

TEST_F(Registry, FindsClassesByNameWithoutRegardToCase) {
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
    for (const TCase& c : {TCase{"TRegDerived", "TRegBase", true}, TCase{"TRegDerived", "TRegDerived", true},
                           TCase{"TRegBase", "TRegDerived", false}, TCase{"TRegUnrelated", "TRegBase", false},
                           TCase{"TRegMissing", "TRegBase", false}}) {
        EXPECT_EQ(InheritsFrom(c.Class, c.Ancestor), c.Expected) << c.Class << " / " << c.Ancestor;
    }
}

TEST_F(Registry, CreatesComponentsOwnedByTheGivenOwner) {
    TUnrelated owner(nullptr);
    TComponent* created = GetClass("TRegDerived").Create(&owner);
    EXPECT_NE(dynamic_cast<TDerived*>(created), nullptr);
    EXPECT_EQ(created->Owner(), &owner);
    EXPECT_EQ(owner.ComponentCount(), 1);
}

TEST_F(Registry, RefusesContradictingRegistrations) {
    EXPECT_NO_THROW(RegisterClass<TBase>("TRegBase", ""));
    EXPECT_THROW(RegisterClass<TBase>("TRegBase", "TRegUnrelated"), EPropertyError);
    EXPECT_THROW(RegisterClass<TUnrelated>("TRegBase", ""), EPropertyError);
    EXPECT_THROW(RegisterClass<TBase>("TRegOtherName", ""), EPropertyError);
}

TEST_F(Registry, InheritsPropertiesAndLetsADerivedClassReplaceOne) {
    TDerived derived(nullptr);
    const TClassInfo& cls = GetClass("TRegDerived");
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
    SetPropertyValue(base, cls, "Flags", TPropertyValue::FromSet({"flC", "flA", "flA"}));
    SetPropertyValue(base, cls, "Level", TPropertyValue::FromIdent("LVHIGH"));
    EXPECT_EQ(base.Byte(), 255);
    EXPECT_EQ(base.Flags().Value(), 0b101u);
    EXPECT_EQ(base.Size(), 100);
    // The first name registered for a value is the one read back.
    EXPECT_EQ(GetPropertyValue(base, cls, "Level"), TPropertyValue::FromIdent("lvHigh"));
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
    EXPECT_EQ(base.Byte(), 0);
    EXPECT_EQ(base.Shade(), TShade::shLight);
}

TEST_F(Registry, NeverAppliesAPropertyToAnObjectOfAnotherType) {
    TUnrelated other(nullptr);
    EXPECT_THROW(SetPropertyValue(other, GetClass("TRegBase"), "Size", TPropertyValue::FromInteger(1)),
                 EPropertyError);
}

TEST(HandlerTable, FindsHandlersByNameAndReplacesOnReRegistration) {
    THandlerTable table;
    int which = 0;
    table.RegisterHandler("Show", TNotifyEvent{[&](TObject*) { which = 1; }});
    table.RegisterHandler("SHOW", TNotifyEvent{[&](TObject*) { which = 2; }});
    const std::any* found = table.Find("show");
    ASSERT_NE(found, nullptr);
    std::any_cast<TNotifyEvent>(*found)(nullptr);
    EXPECT_EQ(which, 2);
    EXPECT_EQ(table.Find("Hide"), nullptr);
}

}  // namespace
