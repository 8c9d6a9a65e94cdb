#pragma once
// frmsatdrv lives with the other thumb-drive windows.
#include "transfer/screens/drive_screens.h"
