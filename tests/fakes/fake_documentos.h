#pragma once
// The documents the fakes serve, drawn as a plant receives them: the DANFE our own renderer makes of an
// authorised note's XML, and bank slips made by our slip layer from the slips the service was given.
#include <string>
#include <vector>

#include "platform/net/json.h"

namespace fakes {

// The authorised note (an nfeProc) signed off with its protocol: "<nfeProc>" + the NFe + "<protNFe>".
std::string notaAutorizada(const std::string& nfe, const std::string& chave, const std::string& protocolo,
                           const std::string& quando);
// The DANFE of an nfeProc (or a bare NFe) as a PDF; "" when the XML holds no note that can be drawn.
std::string pdfDanfe(const std::string& xml);
// One page per slip, in order, from the slips as the service received them (its JSON members) and the
// beneficiary's tax number of the request; "" when none can be drawn.
std::string pdfBoletos(const std::vector<net::Json>& boletos, const std::string& cnpjCedente);

}  // namespace fakes
