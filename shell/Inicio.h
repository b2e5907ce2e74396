#pragma once
// Start of the main program: shows the start-up window.
void IniciaNorvat();
