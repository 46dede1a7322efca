#pragma once
// The host's character type is part of the public text records; the font
// services use the same one.

#include "pympdf/CGlbChar.h"
