/*
 * Prints guides whose items and observation text may run over several sheets, with cells, limits,
 * observation and closing block taken from FormaContinuada. A break prints the closing block and
 * "CONTINUA..." before the new page, while the last sheet gets the closing block alone. Items stop
 * at limiteItens and observation lines at limiteObservacao.
 */
#include "printing/guides/guia_continuada.h"

#include "framework/korva.h"
#include "framework/rotinas.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "printing/certificates/janela_certificado.h"
#include "printing/certificates/rotinas_certificado.h"

namespace guia {

void imprimeGuiaContinuada(TF_CertificadoInspecao& j, const FormaContinuada& f) {
    if (f.verificaProdutos) verificaProdutos();
    report::TextPrinter& p = *j.RDprint1;
    db::Query& r = *j.Q_RelatorioCertificado;
    const ValoresIniciais v = valoresIniciais(j, f.inicio);
    CursorPagina* cursor = nullptr;
    CursorPagina c(p, 15, f.limiteItens - 15, [&] {
        f.fechamento(j, *cursor, v);
        p.ImpF(cursor->linha, f.colunaContinua, QStringLiteral("CONTINUA..."), report::Style::comp17);
    });
    cursor = &c;
    if (!r.isEmpty()) carimbaLotesSelecao(j);
    while (!r.eof()) {
        // An item on the last row can put its validity text one row past the limit: with a limit
        // of 30, rows 29 and 30 leave the cursor at 31, which still breaks.
        c.quebraEm(f.limiteItens);
        imprimeItem(j, c, f.colunas, v, [&] {
            const QString validade = coluna(j, "PRODUCAO_VALIDADE_PRODUTO").trimmed();
            if (!f.validade || !j.CheckBox1->isChecked() || validade.isEmpty()) return;
            ++c.linha;
            p.ImpF(c.linha, 7, validade + ReplicaCaractere('*', 150 - int(validade.size())), report::Style::comp17);
        });
    }
    QStringList partes = f.observacao(j);
    for (QString& s : partes) s = s.trimmed();
    QString texto = observacaoUmaLinha(partes);
    while (!texto.isEmpty()) {
        c.quebraEm(f.limiteObservacao);
        p.ImpF(c.linha++, f.colunaObservacao, tiraLinhaObservacao(texto, f.largura), report::Style::comp17);
    }
    // Crosses out up to the observation limit, which riscaResto, bound to limiteItens, would not
    // follow.
    for (; c.linha < f.limiteObservacao; ++c.linha)
        p.ImpF(c.linha, f.colunaObservacao, ReplicaCaractere('*', f.largura), report::Style::comp17);
    f.fechamento(j, c, v);
}

}  // namespace guia
