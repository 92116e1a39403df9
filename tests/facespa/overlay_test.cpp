#include "facespa_fixture.h"
