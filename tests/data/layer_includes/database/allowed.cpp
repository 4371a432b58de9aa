#include "graphics/image/dib_object.h"
