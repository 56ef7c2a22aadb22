// Small component classes for the loader's tests and fuzzer. Every setter
// writes what it received into a shared call log, so a test can see which
// setters ran, with which values and in which order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ClassRegistry.h"
#include "platform/Classes.h"
#include "platform/Graphics.h"

namespace orvex::test {

// The calls seen by the test classes since the last ClearCallLog(), in order:
// every setter adds a line ("Label1.Caption=x"). The shared event spy keeps
// them; it stays out of this header so that the tests' "testing" still means
// the test framework's namespace.
std::vector<std::string> CallLog();
void ClearCallLog();

enum class TTestAlign { taLeftJustify, taRightJustify, taCenter };
enum class TTestOption { toFirst, toSecond, toThird, toFourth };
using TTestOptions = platform::TSet<TTestOption>;
using TTestMoveEvent = std::function<void(platform::TObject* Sender, int X, int Y)>;

class TTestPanel;

class TTestControl : public platform::TComponent {
public:
    explicit TTestControl(platform::TComponent* AOwner);
    ~TTestControl() override;
    std::string ClassName() const override { return "TTestControl"; }

    int Left() const { return m_left; }
    void SetLeft(int value);
    bool Visible() const { return m_visible; }
    void SetVisible(bool value);
    platform::TColor Color() const { return m_color; }
    void SetColor(platform::TColor value);
    std::int16_t Small() const { return m_small; }
    void SetSmall(std::int16_t value);
    TTestAlign Alignment() const { return m_alignment; }
    void SetAlignment(TTestAlign value);
    TTestOptions Options() const { return m_options; }
    void SetOptions(TTestOptions value);
    platform::TFont& Font() { return *m_font; }

    TTestPanel* Parent() const { return m_parent; }
    void SetParent(TTestPanel* parent);

    void Loaded() override;

    platform::TNotifyEvent OnClick;
    TTestMoveEvent OnMove;

protected:
    void Record(const std::string& what);

private:
    int m_left = 0;
    bool m_visible = true;
    platform::TColor m_color = platform::clWindow;
    std::int16_t m_small = 0;
    TTestAlign m_alignment = TTestAlign::taLeftJustify;
    TTestOptions m_options;
    std::unique_ptr<platform::TFont> m_font = std::make_unique<platform::TFont>();
    TTestPanel* m_parent = nullptr;
};

// A control that holds other controls. Its column widths can only be set for
// columns that exist, so Widths depends on an earlier Columns.
class TTestPanel : public TTestControl {
public:
    using TTestControl::TTestControl;
    ~TTestPanel() override;
    std::string ClassName() const override { return "TTestPanel"; }

    int Columns() const { return static_cast<int>(m_widths.size()); }
    void SetColumns(int count);
    int Widths(int index) const { return m_widths.at(static_cast<std::size_t>(index)); }
    void SetWidths(int index, int width);
    const std::vector<std::string>& Items() const { return m_items; }
    void SetItems(const std::vector<std::string>& items);
    double Scale() const { return m_scale; }
    void SetScale(double value);
    const std::vector<std::uint8_t>& Picture() const { return m_picture; }
    void SetPicture(const std::vector<std::uint8_t>& bytes);
    const platform::TCollectionItems& Sections() const { return m_sections; }
    void SetSections(const platform::TCollectionItems& items);

    const std::vector<TTestControl*>& Controls() const { return m_controls; }
    void InsertControl(TTestControl* control) { m_controls.push_back(control); }
    void RemoveControl(TTestControl* control);

private:
    std::vector<int> m_widths;
    std::vector<std::string> m_items;
    double m_scale = 1;
    std::vector<std::uint8_t> m_picture;
    platform::TCollectionItems m_sections;
    std::vector<TTestControl*> m_controls;
};

class TTestLabel : public TTestControl {
public:
    using TTestControl::TTestControl;
    std::string ClassName() const override { return "TTestLabel"; }

    const std::string& Caption() const { return m_caption; }
    void SetCaption(const std::string& value);

private:
    std::string m_caption;
};

class TTestForm : public TTestPanel {
public:
    using TTestPanel::TTestPanel;
    std::string ClassName() const override { return "TTestForm"; }

    const std::string& Caption() const { return m_caption; }
    void SetCaption(const std::string& value);

    platform::TNotifyEvent OnShow;

private:
    std::string m_caption;
};

// A component whose constructor fails, for the loader's clean-up.
class TTestBroken : public platform::TComponent {
public:
    explicit TTestBroken(platform::TComponent* AOwner);
    std::string ClassName() const override { return "TTestBroken"; }
};

// Registers the classes above (once) together with the standard classes.
void RegisterTestClasses();

}  // namespace orvex::test
