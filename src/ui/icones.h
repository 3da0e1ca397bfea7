#pragma once

#include <QIcon>

namespace quorvel {

// The fixed images of the main window's image buttons, drawn when they are
// first painted, at the size and in the state (greyed when disabled) they
// are shown in. A style's standard icons look for a theme's icons first,
// which reads icon folders and decodes images before the window can show.
QIcon IconeChamar(); // a triangle pointing right: call the next ticket
QIcon IconeSalvar(); // a diskette: save the order of the services
QIcon IconeAcima(); // an arrow up: move the service up
QIcon IconeAbaixo(); // an arrow down: move the service down

} // namespace quorvel
