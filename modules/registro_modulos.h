#pragma once
// What each module registers: at DBSync (its windows' hooks and the windows it offers by name) and
// before opening a window by its form name. The modules' exports call these; the window scan calls them
// to open every window a module offers.
void RegistraModuloCattlebill();
void RegistraJanelasNomeadasCattlebill();
void RegistraModuloSupplyrecv();
void RegistraJanelasNomeadasSupplyrecv();
void RegistraModuloSalesnotes();
void RegistraJanelasNomeadasSalesnotes();
