// The Wistrel plant's transit guide: 21 item rows a sheet (an item's production and validity line takes a
// row of its own), continued with "CONTINUA...", and the plant's closing block from row 38.
#include "framework/korva.h"
#include "framework/rotinas.h"
#include "platform/ui/controls.h"
#include "printing/certificates/janela_certificado.h"
#include "printing/certificates/rotinas_certificado.h"
#include "printing/guides/guia_continuada.h"
#include "printing/guides/layouts_guia.h"

namespace {

void blocoWistrel(TF_CertificadoInspecao& j, guia::CursorPagina& c, const guia::ValoresIniciais& v) {
    report::TextPrinter& p = *j.RDprint1;
    const auto imp = [&](int r, int col, const QString& t, report::Styles s = report::Style::comp17) {
        p.ImpF(r, col, t, s);
    };
    imp(38, 20, notas(j));
    imp(38, 78, j.edSerie->text());
    imp(38, 93, peso(c.peso));
    imp(38, 130, temperatura(j));
    imp(41, 29, desdobramento(j, j.edtPontoEmbarque, coluna(j, "PONTO_EMBARQUE")));
    imp(41, 96, desdobramento(j, j.edtRemetente, v.remetente));
    imp(42, 28, desdobramento(j, j.edtMarca, coluna(j, "MARCA")));
    imp(42, 98, guia::consignatarioBloco(j, v));
    if (j.CheckBox2->isChecked())
        imp(43, 35, j.edtEstabelecimentoOrigem->text());
    else if (!metodoC()) {
        const QString origem = coluna(j, "ESTABELECIMENTO_ORIGEM");
        imp(43, 35, !origem.isEmpty() ? origem : coluna(j, "MARCA") + " - S.I.F " + coluna(j, "SIF"));
    }
    imp(43, 95, desdobramento(j, j.edtEmbarcador, v.embarcador));
    imp(44, 28, coluna(j, "MEIO_TRANSPORTE"));
    imp(44, 93, destinoImpresso(j));
    imp(46, 25, coluna(j, "NUMERO_LACRE"));
    if (const QString hora = horaLacre(j); !hora.isEmpty()) imp(45, 43, hora);
    if (j.edVias->value() > 0) imp(47, 94, vias(j.edVias->value()));
    imp(51, 67, cidadeRelatorio(j), report::Style::normal);
    imp(51, 115, v.emissao.toString("dd"), report::Style::normal);
    imp(51, 124, MesExtenso(v.emissao.month()), report::Style::normal);
    imp(51, 152, v.emissao.toString("yyyy"), report::Style::normal);
}

}  // namespace

void imprimirGuiaWistrel(TF_CertificadoInspecao** janela) {
    guia::imprimeGuiaContinuada(
        **janela, {guia::Inicio::Completo, {7, 93, 113, 130}, 36, 37, 150, 7, 135, false, true,
                   [](const TF_CertificadoInspecao& j) { return QStringList{j.Memo1->text()}; }, blocoWistrel});
}
