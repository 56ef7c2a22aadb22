// The registrations of the platform's own classes, one function per header
// they cover. RegisterStandardClasses runs them once, in this order, so that a
// class is registered before the classes that hold it as a nested object.
#pragma once

namespace platform::streaming {

// Colour names, TGraphicsObject, TFont, TPen and TBrush.
void RegisterGraphicsClasses();
// Cursor and modal-result names, the control classes, TLabel, TBitBtn, TForm.
void RegisterControlClasses();
// The grid base: TCustomGrid, TCustomDrawGrid and TDrawGrid.
void RegisterGridClasses();

}  // namespace platform::streaming
