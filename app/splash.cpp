#include "app/splash.h"
class Splash* Splash() { static class Splash* s = new class Splash; return s; }
