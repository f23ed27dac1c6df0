#pragma once
// The unrolled certificate of the Jendara, Lurvento and Orvane plants: every report row stamps its own lots and
// prints its item line; the observation takes the last rows of the item area (on the first page when the
// items overflow it, and on the last page), the other empty rows are crossed out, and every page ends with
// a full footer of that page's subtotals.
class TF_CertificadoInspecao;

enum class PlantaDesenrolada { Jendara, Lurvento, Orvane, OrvaneAmbrosa, OrvaneTrelvik, OrvaneVelcaro };

void imprimirCertificadoDesenrolado(TF_CertificadoInspecao* janela, PlantaDesenrolada planta);
