#include "render/object_rects.h"
