// Forwards to the header in wurfbuch/, for code that includes it without the folder.
#include "wurfbuch/Buchformat.h"
