#include "entities/object_services.h"
