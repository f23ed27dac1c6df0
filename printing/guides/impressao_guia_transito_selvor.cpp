// The Selvor plant's transit guide: its own report rows (one per order and product, split by the product's
// certificate composition), fifteen item rows a sheet from row 12, the observation in chunks of 126
// characters at the foot of a sheet and over the last sheet's free rows, and the data block on rows 27 to 39.
#include <QDate>

#include "framework/korva.h"
#include "framework/rotinas.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "printing/certificates/janela_certificado.h"
#include "printing/certificates/certificado_primeira_geracao.h"
#include "printing/certificates/rotinas_certificado.h"
#include "printing/guides/guia_compacta.h"
#include "printing/guides/layouts_guia.h"

namespace {

// Runs its own query in the window's report dataset, prints one line per row and shares each sheet
// between items and the observation. buffer_ holds the observation text still to print:
// montaObservacao fills it and pedaco takes one row's worth off the front, so it is rebuilt once a
// sheet has used it up. The names and date that bloco prints are set before the item loop, since a
// full sheet calls bloco from inside it.
constexpr report::Styles kComp = report::Style::comp17;
// Items and observation share rows 12 to 26 (12 + 15 - 1); bloco starts right below, on row 27.
constexpr int kPrimeira = 12, kCapacidade = 15, kPedaco = 126;

// The inner query keeps the lowest and highest customer values of each group; the outer one gives
// the value when both agree and DIVERSOS when they differ. Note numbers take their range over the
// whole result instead, so notes 120 to 125 give "120 a 125" on every row. A plain column added to
// the inner select must join the GROUP BY too.
QString sqlGuiaSelvor() {
    // A composition scales the sums: 10 units with C.QUANTIDADE 3 give 30, and a weight of 200
    // with C.PERCENTUAL 40 gives 80. Null or zero in either leaves its sum as it is. PESO_TOTAL
    // repeats the CASE of PESO, so the two must change together.
    return QString(
        "SELECT X.*,\n"
        "       CASE WHEN X.NOTA_INI = X.NOTA_FIM THEN TO_CHAR(X.NOTA_INI) ELSE X.NOTA_INI || ' a ' || X.NOTA_FIM END NOTAS,\n"
        "       CASE WHEN X.CONSIGNATARIO_INI = X.CONSIGNATARIO_FIM THEN X.CONSIGNATARIO_INI ELSE 'DIVERSOS' END\n"
        "           CONSIGNATARIO,\n"
        "       CASE WHEN X.DESTINO_INI = X.DESTINO_FIM THEN X.DESTINO_INI ELSE 'DIVERSOS' END DESTINO,\n"
        "       CASE WHEN X.ENDERECO_DESTINO_INI = X.ENDERECO_DESTINO_FIM THEN X.ENDERECO_DESTINO_INI\n"
        "            ELSE 'DIVERSOS' END ENDERECO_DESTINO\n"
        "  FROM (SELECT NVL(C.DESCRICAO, NVL(PROD.DESCRICAO_CERTIFICADO, PROD.DESCRICAO_FATURAMENTO)) DESCRICAO,\n"
        "               PROD.ESPECIE_VOLUME NATUREZA_VOLUME, EMP.CIDADE || ' - ' || EMP.UF PONTO_EMBARQUE,\n"
        "               EMP.CIDADE, EMP.ENDERECO || ' ' || EMP.NUMERO ENDERECO_ORIGEM, EMP.RAZAO_SOCIAL REMETENTE,\n"
        "               EMP.RAZAO_SOCIAL EMBARCADOR, MAX(NVL(NOTA.MARCA, ' ')) MARCA,\n"
        "               MIN(CLI.RAZAO_SOCIAL) CONSIGNATARIO_INI, MAX(CLI.RAZAO_SOCIAL) CONSIGNATARIO_FIM,\n"
        "               EMP.ESTABELECIMENTO_ORIGEM,\n"
        "               ") +
        QString::fromLatin1(kSqlMeioTransporte) +
        " MEIO_TRANSPORTE,\n"
        "               ROM.PLACA_VEICULO,\n"
        "               MIN(CLI.CIDADE || ' - ' || CLI.UF) DESTINO_INI, MAX(CLI.CIDADE || ' - ' || CLI.UF) DESTINO_FIM,\n"
        "               MIN(CLI.ENDERECO || ' ' || CLI.NUMERO) ENDERECO_DESTINO_INI,\n"
        "               MAX(CLI.ENDERECO || ' ' || CLI.NUMERO) ENDERECO_DESTINO_FIM,\n"
        "               TO_CHAR(ROM.DATA_SAIDA, 'HH24:MI') HORA_LACRE, ROM.NUMERO_LACRE,\n"
        "               MIN(MIN(NOTA.NOTA_SAIDA)) OVER () NOTA_INI, MAX(MAX(NOTA.NOTA_SAIDA)) OVER () NOTA_FIM,\n"
        "               CASE WHEN NVL(C.QUANTIDADE, 0) <> 0 THEN SUM(ITEM.QUANTIDADE) * C.QUANTIDADE\n"
        "                    ELSE SUM(ITEM.QUANTIDADE) END QUANTIDADE,\n"
        "               CASE WHEN SUM(ITEM.PESO) = 0 THEN 0\n"
        "                    WHEN NVL(C.PERCENTUAL, 0) = 0 THEN SUM(ITEM.PESO)\n"
        "                    ELSE SUM(ITEM.PESO) * C.PERCENTUAL / 100 END PESO,\n"
        "               COUNT(*) OVER () QUANTIDADE_TOTAL,\n"
        "               SUM(CASE WHEN SUM(ITEM.PESO) = 0 THEN 0\n"
        "                        WHEN NVL(C.PERCENTUAL, 0) = 0 THEN SUM(ITEM.PESO)\n"
        "                        ELSE SUM(ITEM.PESO) * C.PERCENTUAL / 100 END) OVER () PESO_TOTAL,\n"
        "               NOTA.DATA_EMISSAO, EMP.SIF, PROD.SEQUENCIAL_PRODUTO, PED.SEQUENCIAL_PEDIDO, PROD.CODIGO_PRODUTO\n" +
        sqlOrigemComposicao() +
        "         GROUP BY PROD.DESCRICAO_CERTIFICADO, PROD.DESCRICAO_FATURAMENTO, PROD.ESPECIE_VOLUME,\n"
        "                  PROD.SEQUENCIAL_PRODUTO, PROD.CODIGO_PRODUTO, EMP.CIDADE, EMP.UF, EMP.ENDERECO, EMP.NUMERO,\n"
        "                  EMP.RAZAO_SOCIAL, EMP.ESTABELECIMENTO_ORIGEM, EMP.SIF, ROM.NUMERO_LACRE, ROM.DATA_SAIDA,\n"
        "                  ROM.CODIGO_VEICULO, ROM.PLACA_VEICULO, NOTA.DATA_EMISSAO, PED.SEQUENCIAL_PEDIDO,\n"
        "                  C.QUANTIDADE, C.PERCENTUAL, C.DESCRICAO) X\n"
        " ORDER BY X.CODIGO_PRODUTO";
}

// Replaces the SQL of the query it is given and doesn't put the old text back, so that query keeps
// this guide's rows after printing.
void abrirConsultaGuia(db::Query& q) {
    q.close();
    q.sql().clear();
    q.sql().add(sqlGuiaSelvor());
    q.open();
}

class Selvor {
  public:
    explicit Selvor(TF_CertificadoInspecao& j)
        : j_(j), p_(*j.RDprint2), c_(p_, kPrimeira, kCapacidade, [this] { bloco(); }) {}

    void imprime() {
        const QString memo = j_.Memo1->text().trimmed();
        montaObservacao();
        // Rows the observation needs, rounded up: a memo of 200 characters makes a buffer of 126 +
        // 4 + 200 = 330, and (330 + 125) / 126 gives 3. An empty memo reserves none.
        const int linhas = memo.isEmpty() ? 0 : int((buffer_.size() + kPedaco - 1) / kPedaco);
        db::Query& r = *j_.Q_RelatorioCertificado;
        abrirConsultaGuia(r);
        r.first();
        consignatario_ = textoOuColuna(j_.edit_consignatario->text(), coluna(j_, "CONSIGNATARIO"), true);
        emissao_ = j_.edit_data_emissao->dateValue() > 0 ? j_.edit_data_emissao->date() : db::serverToday();
        // When this returns true, the two names passed to it stand; otherwise both are chosen from
        // the window's edits and the first row's columns.
        if (!guia::remetenteValdoria(coluna(j_, "REMETENTE"), remetente_, embarcador_)) {
            remetente_ = textoOuColuna(j_.edit_remetente->text(), coluna(j_, "REMETENTE"), true);
            embarcador_ = textoOuColuna(j_.edit_embarcador->text(), coluna(j_, "EMBARCADOR"), true);
        }
        while (!r.eof()) {
            c_.quebraSeCheia();
            guia::imprimeLinhaItem(j_, p_, c_, {5, 76, 96, 115});
            ++c_.linha;
            // With 3 observation rows the test holds after the twelfth item: rows 24 to 26 take
            // the observation and the sheet is full, so the next item breaks the page.
            if (linhas > 0 && c_.linha - kPrimeira == kCapacidade - linhas) {
                while (buffer_.size() > 1) pedaco();
                // The pieces above used up the buffer, and the next sheet needs the observation
                // from its start.
                montaObservacao();
            }
            r.next();
            ajustarConsignatarioDestino(&j_);
        }
        const int usadas = c_.linha - kPrimeira;
        // Without a memo, a line of asterisks closes the items, unless the sheet is full or has no
        // rows. With one, the loop below puts a piece on each free row and doesn't stop when the
        // text runs out: after 5 items and a 3-row observation, rows 20 to 26 get padding.
        if (memo.isEmpty() && usadas > 0 && usadas < kCapacidade)
            p_.ImpF(c_.linha++, 5, ReplicaCaractere('*', 74), report::Style::normal);
        while (memo.size() >= 2 && c_.linha - kPrimeira < kCapacidade) pedaco();
        bloco();
    }

  private:
    // The asterisks fill exactly one piece, so "Obs:" opens the second row with up to 122 memo
    // characters after it.
    void montaObservacao() { buffer_ = ReplicaTexto("*", kPedaco) + "Obs:" + j_.Memo1->text().trimmed(); }
    // The front 126 characters (padded with "X" when fewer are left) on the row.
    void pedaco() { p_.ImpF(c_.linha++, 5, removerQuebrasLinha(&j_, guia::tiraPedacoX(buffer_, kPedaco)), kComp); }

    void bloco() {
        const auto imp = [&](int r, int col, const QString& t, report::Styles s = kComp) { p_.ImpF(r, col, t, s); };
        imp(27, 18, coluna(j_, "NOTAS"));
        imp(27, 58, j_.edSerie->text());
        imp(27, 76, peso(c_.peso));
        imp(27, 96, quantidade(c_.quantidade));
        imp(27, 122, temperatura(j_));
        imp(29, 28, desdobramento(j_, j_.edtPontoEmbarque, coluna(j_, "PONTO_EMBARQUE")));
        imp(29, 84, desdobramento(j_, j_.edtRemetente, remetente_));
        imp(31, 28, QStringLiteral("CARIMBO OFICIAL"));
        imp(31, 84, j_.ImprimeDiversos ? QStringLiteral("DIVERSOS") : consignatario_);
        const QString origem = coluna(j_, "ESTABELECIMENTO_ORIGEM");
        // Without an origin establishment, the S.I.F number becomes the default text.
        imp(32, 35, desdobramento(j_, j_.edtEstabelecimentoOrigem,
                                  !origem.isEmpty() ? origem : "S.I.F " + coluna(j_, "SIF")));
        imp(32, 86, desdobramento(j_, j_.edtEmbarcador, embarcador_));
        imp(34, 33, coluna(j_, "MEIO_TRANSPORTE"));
        if (j_.ImprimeDiversos)
            imp(34, 86, QStringLiteral("DIVERSOS"));
        else
            imp(34, 84, coluna(j_, "DESTINO"));
        imp(35, 35, horaLacre(j_, false));
        imp(35, 84, coluna(j_, "NUMERO_LACRE") + " / S.I.F " + coluna(j_, "SIF"));
        // A copy count of zero leaves row 37 blank.
        if (j_.edVias->value() > 0) imp(37, 74, vias(j_.edVias->value()));
        imp(39, 72, coluna(j_, "CIDADE"));
        imp(39, 98, emissao_.toString("dd"), report::Style::normal);
        imp(39, 110, MesExtenso(emissao_.month()), report::Style::normal);
        imp(39, 128, emissao_.toString("yyyy"), report::Style::normal);
    }

    TF_CertificadoInspecao& j_;
    report::TextPrinter& p_;
    guia::CursorPagina c_;
    QString buffer_, consignatario_, remetente_, embarcador_;
    QDate emissao_;
};

}  // namespace

// Each print builds a new object, so totals and buffer start afresh. Both pointer levels are
// dereferenced, so neither may be null.
void imprimirGuiaSelvor(TF_CertificadoInspecao** janela) { Selvor(**janela).imprime(); }
