#pragma once
// The outgoing note detail's five child editors (items of sale, service items, returned material, returned
// cattle and tax lines), registered into the detail's editor seam.

// Registers the makers of the five editors; details created afterwards open them.
void RegistraEditoresItensSaida();
