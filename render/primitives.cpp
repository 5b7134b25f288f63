#include "render/primitives.h"
