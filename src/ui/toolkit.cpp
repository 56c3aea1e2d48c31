/*
 * Defines the single toolkit instance that the screen code shares.
 */
#include "ui/toolkit.h"

Toolkit TheToolkit;
