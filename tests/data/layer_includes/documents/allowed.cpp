#include "objects/interactive/scrollbar/dg_obj_scrollbar.h"
