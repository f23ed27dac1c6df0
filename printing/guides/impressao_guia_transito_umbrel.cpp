// The Umbrel plant's transit guide on its continuous form: 14 item rows a sheet (rows 17 to 30), the
// observation text in up to eight rows of 131 characters at the foot of the item area, and the footer down
// to row 49 (past the sheet's 48 lines: the printer takes it).
#include "platform/db/query.h"
#include "printing/certificates/janela_certificado.h"
#include "printing/certificates/rotinas_certificado.h"
#include "printing/guides/guia_rodape.h"
#include "printing/guides/layouts_guia.h"

void imprimirGuiaUmbrel(TF_CertificadoInspecao** janela) {
    static const guia::FormaRodape kUmbrel{
        17, 14, {1, 68, 86, 108}, 131, 1, "PLACAS", true,
        {{{33, 18}, {33, 41}, {33, 68}, {33, 86}, {33, 115}, {36, 22}, {36, 83}, {38, 22}, {38, 83}, {40, 32},
          {40, 83}, {42, 25}, {42, 83}, {44, 42}, {44, 83}, {46, 81}, {49, 33}, {49, 73}, {49, 83}, {49, 123}}},
        {}};
    TF_CertificadoInspecao& j = **janela;
    report::TextPrinter& p = *j.RDprint1;
    p.TamanhoQteLPP = report::Lpp::Oito;
    p.TamanhoQteLinhas = 48;
    p.TamanhoQteColunas = 136;
    p.FonteTamanhoPadrao = report::Cpp::S17cpp;
    verificaProdutosPedido(j.Q_RelatorioCertificado->fieldByName("SEQUENCIAL_PEDIDO").value());
    guia::imprimeGuiaRodape(j, kUmbrel);
}
