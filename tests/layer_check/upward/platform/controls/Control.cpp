// A control that reaches up into the forms layer.
#include "platform/Controls.h"
#include "platform/Forms.h"
