#include "render/fonts.h"
