#!/bin/sh
# Redraws docs/cause-effect.png, the README's picture of the cause-and-effect
# window, from an example configuration. Run from the repository's root
# after a build in build/.
set -e
cmake --build build --target matrix-picture
QT_QPA_PLATFORM=offscreen build/src/editor/matrix-picture docs/cause-effect.png
