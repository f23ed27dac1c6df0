#pragma once
// The shipping report windows the host opens by name ("erp-host --window").
void RegistraJanelasExpedicao();
