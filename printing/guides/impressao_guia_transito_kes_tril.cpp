// The Kestril plant's transit guide: ten item rows a sheet, continued with "CONTINUA...", the general,
// body and order observations inside the item area, and the plant's closing block from row 26.
#include "framework/korva.h"
#include "framework/rotinas.h"
#include "platform/db/dates.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "printing/certificates/janela_certificado.h"
#include "printing/certificates/rotinas_certificado.h"
#include "printing/guides/guia_continuada.h"
#include "printing/guides/layouts_guia.h"

namespace {

// The block prints from the row after the item area; the row stays there, so "CONTINUA..." follows on it.
void blocoKestril(TF_CertificadoInspecao& j, guia::CursorPagina& c, const guia::ValoresIniciais& v) {
    ++c.linha;
    report::TextPrinter& p = *j.RDprint1;
    const auto imp = [&](int r, int col, const QString& t, report::Styles s = report::Style::comp17) {
        p.ImpF(r, col, t, s);
    };
    imp(26, 20, notas(j));
    imp(26, 53, j.edSerie->text());
    imp(26, 77, peso(c.peso));
    imp(26, 97, peso(c.quantidade, 9));  // three decimals, unlike the item lines
    imp(26, 114, temperatura(j));
    imp(28, 34, desdobramento(j, j.edtPontoEmbarque, coluna(j, "PONTO_EMBARQUE")));
    imp(29, 34, desdobramento(j, j.edtMarca, coluna(j, "MARCA")));
    const QString origem = coluna(j, "ESTABELECIMENTO_ORIGEM");
    imp(30, 34, desdobramento(j, j.edtEstabelecimentoOrigem,
                              !origem.isEmpty() ? origem : coluna(j, "MARCA") + " - S.I.F " + coluna(j, "SIF")));
    imp(31, 34, "RODOVIARIO - " + coluna(j, "PLACA_VEICULO"));
    if (const QString hora = horaLacre(j); !hora.isEmpty()) imp(32, 34, hora);
    imp(32, 90, coluna(j, "NUMERO_LACRE"));
    imp(28, 90, desdobramento(j, j.edtRemetente, coluna(j, "REMETENTE")));
    imp(29, 90, guia::consignatarioBloco(j, v));
    imp(30, 90, desdobramento(j, j.edtEmbarcador, coluna(j, "EMBARCADOR")));
    imp(31, 90, destinoImpresso(j));
    imp(34, 70, vias(j.edVias->value()));
    const QDate hoje = db::serverToday();
    imp(36, 95, hoje.toString("dd"), report::Style::normal);
    imp(36, 108, MesExtenso(hoje.month()), report::Style::normal);
    imp(36, 131, hoje.toString("yy"), report::Style::normal);
}

}  // namespace

void imprimirGuiaKestril(TF_CertificadoInspecao** janela) {
    guia::imprimeGuiaContinuada(**janela, {guia::Inicio::Relatorio, {5, 77, 97, 114}, 25, 25, 132, 5, 125, true, false,
                                           [](const TF_CertificadoInspecao& j) {
                                               return QStringList{j.edObsGeral->text(), j.Memo1->text(),
                                                                  j.DBMemo1->text()};
                                           },
                                           blocoKestril});
}
