#include "chrome/palette.h"
