// The non-visual string table reaching into the canvas.
#include "platform/Graphics.h"
