// A control that names a forms header relative to its own folder.
#include "../forms/Form.h"
