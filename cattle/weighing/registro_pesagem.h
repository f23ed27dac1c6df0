#pragma once
// Hands the order windows the weighing module's commands and slaughter lists (the order module's hooks).
void RegistraPesagem();
