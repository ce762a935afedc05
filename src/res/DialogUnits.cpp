#include "res/DialogUnits.h"
