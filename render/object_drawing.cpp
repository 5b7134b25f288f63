#include "render/object_drawing.h"
