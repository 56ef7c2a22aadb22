// Form descriptions: the text that lists a form's components and their property
// values, and the loader that builds them.
//
//     object Form1: TForm1
//       Caption = 'It''s'#13#10'two lines'
//       Font.Height = -13
//       Color = clBtnFace
//       OnShow = FormShow
//       object Label1: TLabel
//         Options = [goFixedVertLine, goVertLine]
//         ColWidths = (
//           151
//           147)
//       end
//     end
//
// Values are integers (decimal, negative, $hex), floating-point numbers (1.5,
// -6.0e-1, 1E5), strings ('' is a quote, #nn a character code, adjacent pieces
// join, and a + continues a string on the next line), identifiers
// (enumerations, colours, True/False, handler names), sets [a, b], lists
// ( ... ) of integers, floating-point numbers or strings (Items.Strings =
// ( ... ) too), binary data
// {0954FF...} and collections:
//
//     Columns = <
//       item
//         Width = 64
//       end>
//
// A character code up to 255 is that byte; a larger one is a UTF-16 code unit
// (a surrogate pair makes one character) and becomes UTF-8. An object may open
// with "inherited" or "inline" instead of "object" and carry an order index
// after its class ("object Panel1: TPanel [0]"). // starts a comment that runs
// to the end of the line. Keywords, class, property and identifier names are
// case-insensitive.
//
// The loader applies every property in the order the text stores it, through
// the setter registered in the class registry, so a setter may rely on the
// effect of an earlier one. Every problem with the text raises
// EFormDescriptionError naming the line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ClassLookup.h"
#include "platform/Classes.h"
#include "platform/SysUtils.h"

namespace platform {

// Raised for any fault in a form description. The message starts with
// "Line N: " or "Line N, column M: ". When a setter, a constructor or Loaded
// raised a platform exception, that exception is nested in this one
// (std::rethrow_if_nested) and its message is part of this message.
class EFormDescriptionError : public Exception {
public:
    EFormDescriptionError(int Line, int Column, const std::string& What);

    int Line() const { return m_line; }
    // 0 when the message names only the line.
    int Column() const { return m_column; }

private:
    int m_line;
    int m_column;
};

// Limits that keep hostile or broken text from exhausting the stack or memory.
inline constexpr int kMaxFormNesting = 32;
inline constexpr std::size_t kMaxFormStringLength = 64 * 1024;
inline constexpr std::size_t kMaxFormIdentifierLength = 255;
inline constexpr std::size_t kMaxFormListItems = 65536;
inline constexpr std::size_t kMaxFormSetElements = 256;
inline constexpr std::size_t kMaxFormDescriptionSize = 16 * 1024 * 1024;

struct TFormProperty {
    // The dotted name as written, e.g. "Font.Height".
    std::string Name;
    TPropertyValue Value;
    int Line = 0;
    int Column = 0;
};

// The keyword that opens an object: a new component ("object"), one that an
// ancestor form already created ("inherited"), or an embedded frame ("inline").
enum class TFormObjectKind { Object, Inherited, Inline };

// An object of the text: its properties in stored order, then the objects
// nested in it (the text lists properties first).
struct TFormObject {
    TFormObjectKind Kind = TFormObjectKind::Object;
    std::string Name;
    std::string ClassName;
    // The creation-order index written after the class ("[2]"), or -1.
    int OrderIndex = -1;
    int Line = 0;
    int Column = 0;
    std::vector<TFormProperty> Properties;
    std::vector<TFormObject> Children;
};

// Parses the text into its object tree without creating anything. Raises
// EFormDescriptionError for text that is not a single well-formed object.
TFormObject ParseFormDescription(std::string_view Text);

// Builds Root's components from the text. Root's class must be the text's
// root class or derive from it. Each nested object is created through the class
// registry, owned by Root, named, placed inside its enclosing object and has its
// properties applied in stored order; event properties bind to the handlers of
// Handlers. All loaded components (Root too) are marked csLoading until every
// property is applied, then receive Loaded() in creation order, Root last.
// When loading fails, the
// components created so far are destroyed again and Root leaves csLoading; the
// properties already applied to Root stay applied.
//
// An "inherited" object names a component that Root already owns (made by an
// ancestor form): its properties and nested objects are applied to it.
//
// By default an unregistered class or an unknown property is an error. For
// porting forms written for other component sets, Options.Unknown = Skip leaves
// out each unknown property and each object of an unregistered class (with
// everything nested in it), loads the rest, and returns what it left out.
// A value that a component's setter refused or could not apply
// (ERefusedPropertyValue) fails the load with its line, and is left out the
// same way under Skip. So is, under Skip, an identifier that a known property
// does not know: a colour, an enumeration value or another named constant
// leaves the property out, and a set is applied with the elements its property
// has, each element left out reported on its own. Other values of a known
// property that do not fit its type (a number for a string, a string for a colour)
// stay errors either way.
enum class TUnknownItems { Fail, Skip };

struct TFormLoadOptions {
    TUnknownItems Unknown = TUnknownItems::Fail;
};

// One item the loader left out: the line, the name of the object it belongs to
// (or of the object itself), and a message such as
// "Line 4: skipped property 'Flat' of Button1",
// "Line 5: skipped value 'clBisque' of property 'Color' of Panel1" or
// "Line 6: skipped set element 'goSmoothScroll' of property 'Options' of Grid1".
struct TSkippedFormItem {
    int Line = 0;
    std::string ObjectName;
    std::string Message;
};

std::vector<TSkippedFormItem> LoadFormDescription(TComponent& Root, std::string_view Text,
                                                  const THandlerTable& Handlers = {},
                                                  const TFormLoadOptions& Options = {});
// The same from a file; a file that cannot be read raises EFormDescriptionError.
std::vector<TSkippedFormItem> LoadFormDescriptionFile(TComponent& Root, const std::string& FileName,
                                                      const THandlerTable& Handlers = {},
                                                      const TFormLoadOptions& Options = {});

// Registers the platform's graphics and control classes with their published
// properties and the colour names. Runs once; the loader calls it itself.
void RegisterStandardClasses();

}  // namespace platform
