#pragma once
// The closing blocks of the Mervatos (standard and edible forms) and Plenvia guides: one set of fields at
// rows and columns of each form. Every sheet is entered with the row at the end of its item area.
#include "printing/guides/guia_compacta.h"

namespace guia {

enum class FormaMervatos { Padrao, Comestivel, Plenvia };

// The form's item area and observation width, as the continued guide takes them.
struct FormaContinuada;
FormaContinuada formaMervatos(FormaMervatos forma);

void blocoMervatos(TF_CertificadoInspecao& j, CursorPagina& c, const ValoresIniciais& v, FormaMervatos forma);

}  // namespace guia
