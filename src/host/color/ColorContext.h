#pragma once
// The colour context is a host type that hosts fill in, so it lives with the
// public headers; this header keeps the host layer's include path.
#include "pympdf/ColorContext.h"
