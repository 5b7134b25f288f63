#include "chrome/view_state.h"
