// The shared answer record of the table and script lookups.
#include "core/lookup_result.h"

LookupResult lookup_result;
