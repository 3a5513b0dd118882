#include <cstdlib>

#include "driver.hpp"

namespace app {

void hold_console() {
    // The console window closes with the process; "pause" keeps it open
    // until a key is pressed. Its result does not matter.
    (void)std::system("pause");
}

}  // namespace app
