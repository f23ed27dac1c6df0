#include "cattle/weighing/romaneio_layout_ij.h"

#include <QMap>

#include "cattle/weighing/romaneio_consultas.h"
#include "framework/rotinas.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/oracle_functions.h"
#include "platform/db/format.h"

namespace {

db::Connection& base() { return db::defaultDatabase()->connection(); }
QString F(const QString& padrao, double v) { return db::formatFloat(padrao, v); }

class LayoutIJ {
  public:
    LayoutIJ(bool j, report::TextPrinter& p, double lote) : j_(j), p_(p), lote_(lote) {}

    void imprime() {
        leCabecalho();
        lc_ = 1;
        cabecalho();
        carcacas();
        resumo();
    }

  private:
    void leCabecalho() {
        const db::ResultSet rs = base().select(
            "SELECT EM.RAZAO_SOCIAL, L.NUMERO_LOTE, TRUNC(SYSDATE), O.DATA_ABATE, EP.NOME, USER, EA.NOME, PR.DESCRICAO, "
            "NVL(CI.DESCRICAO, CI.NOME), O.ID_ORDEM_COMPRA_GADO FROM KORVA_PEC.LOTE_ABATE L "
            "JOIN KORVA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO "
            "LEFT JOIN KORVA_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = O.CODIGO_EMPRESA "
            "LEFT JOIN KORVA_VEN.ENTIDADE EP ON EP.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO "
            "LEFT JOIN KORVA_VEN.ENTIDADE EA ON EA.ID_ENTIDADE = O.ID_ENTIDADE_ACESSOR "
            "LEFT JOIN KORVA_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL "
            "LEFT JOIN KORVA_FIN.CEP CP ON CP.CEP = PR.CEP LEFT JOIN KORVA_FIN.CIDADE CI ON CI.ID_CIDADE = NVL(CP.ID_CIDADE, CP.CODIGO_CIDADE) "
            "WHERE L.ID_LOTE_ABATE = :L",
            {{"L", lote_}});
        // Without a row the header is printed with empty fields and lot 00000, and the second
        // query is skipped too.
        if (rs.rows.isEmpty()) return;
        const auto& r = rs.rows[0];
        empresa_ = r[0].toString();
        numeroLote_ = r[1].toDouble();
        // The print date and the user come from the database session, not from the workstation.
        impresso_ = db::formatDateTime("dd/mm/yyyy", db::fromJulian(r[2].toDouble()));
        if (!r[3].isNull()) abate_ = db::formatDateTime("dd/mm/yyyy", db::fromJulian(r[3].toDouble()));
        pecuarista_ = r[4].toString();
        usuario_ = r[5].toString().trimmed();
        comprador_ = r[6].toString();
        fazenda_ = r[7].toString();
        cidade_ = r[8].toString();
        // The contract number on the print is the id of the purchase order.
        contrato_ = db::numberText(r[9].toDouble());
        if (!j_) {
            // Layout I prints the rancher, farm and city the lot's own header gives (also for each lot of the
            // e-mailed lists).
            const db::ResultSet h = base().select(
                "SELECT NVL(ER.NOME, EP.NOME), PR.DESCRICAO, NVL(CI.DESCRICAO, CI.NOME) FROM KORVA_PEC.LOTE_ABATE L "
                "JOIN KORVA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO "
                "LEFT JOIN KORVA_VEN.ENTIDADE EP ON EP.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO "
                "LEFT JOIN KORVA_PEC.RECEBIMENTO_GADO RG ON RG.ID_RECEBIMENTO_GADO = (SELECT MIN(X.ID_RECEBIMENTO_GADO) "
                " FROM KORVA_PEC.RECEBIMENTO_GADO X WHERE X.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO "
                " AND NVL(X.PECUARISTA_PRINCIPAL, 0) = 1) "
                "LEFT JOIN KORVA_VEN.ENTIDADE ER ON ER.ID_ENTIDADE = RG.ID_ENTIDADE_PROPRIETARIO "
                "LEFT JOIN KORVA_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = NVL(L.ID_PROPRIEDADE_RURAL, "
                " NVL(RG.ID_PROPRIEDADE_RURAL, O.ID_PROPRIEDADE_RURAL)) "
                "LEFT JOIN KORVA_FIN.CEP CP ON CP.CEP = PR.CEP "
                "LEFT JOIN KORVA_FIN.CIDADE CI ON CI.ID_CIDADE = NVL(CP.ID_CIDADE, CP.CODIGO_CIDADE) WHERE L.ID_LOTE_ABATE = :L",
                {{"L", lote_}});
            if (!h.rows.isEmpty()) {
                pecuarista_ = h.rows[0][0].toString();
                fazenda_ = h.rows[0][1].toString();
                cidade_ = h.rows[0][2].toString();
            }
        }
    }

    void cabecalho() {
        using report::Style;
        p_.ImpF(1, 2, empresa_, Style::expandido);
        p_.ImpF(2, 25, "ROMANEIO DE ABATE", Style::expandido);
        p_.Imp(3, 1, "LOTE......:");
        p_.Imp(3, 13, F("00000", numeroLote_));
        p_.Imp(3, 20, "DATA:");
        p_.Imp(3, 27, abate_);
        p_.Imp(3, 50, "IMPRESSO EM:");
        p_.Imp(3, 63, impresso_);
        p_.Imp(4, 1, "PECUARISTA:");
        p_.Imp(4, 13, pecuarista_.left(36));
        p_.Imp(4, 50, "USUARIO....:");
        p_.Imp(4, 63, usuario_);
        p_.Imp(5, 1, "FAZENDA...:");
        p_.Imp(5, 13, fazenda_.left(36));
        p_.Imp(5, 50, "CIDADE.....:");
        p_.Imp(5, 63, cidade_.left(24));
        p_.Imp(6, 1, "COMPRADOR.:");
        p_.Imp(6, 13, comprador_.left(36));
        p_.Imp(6, 50, "CONTRATO...:");
        p_.Imp(6, 63, contrato_);
        p_.Imp(7, 1, ReplicaCaractere('-', 90));
        lc_ = 8;
    }

    void quebra() {
        if (lc_ < 64) return;
        p_.Novapagina();
        lc_ = 1;
        p_.Imp(1, 1, "");
        cabecalho();
    }

    // The lot's weighings with the discounted weights; listed only with their species, class, quality and
    // typification and the order's company parameters.
    static QString origem() {
        // Ends in a blank so that callers can append ORDER BY or GROUP BY, and they must bind :L.
        // The slaughter record is an outer join, so a weighing without one stays in the list. A
        // join that matched several rows for one weighing would repeat it in the list and inflate
        // the summary's counts and sums.
        return "FROM KORVA_PEC.CARCACA_PESAGEM C JOIN KORVA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO "
               "JOIN KORVA_PEC.CLASSIFICACAO_PESAGEM CP ON CP.ID_CLASSIFICACAO_PESAGEM = C.ID_CLASSIFICACAO_PESAGEM "
               "JOIN KORVA_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = C.ID_QUALIDADE_CARCACA "
               "JOIN KORVA_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = C.ID_TIPIFICACAO_GADO "
               "JOIN KORVA_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = C.ID_LOTE_ABATE "
               "JOIN KORVA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO "
               "JOIN KORVA_PEC.PARAMETROS PA ON PA.CODIGO_EMPRESA = O.CODIGO_EMPRESA "
               "LEFT JOIN KORVA_PEC.REGISTRO_ABATE R ON R.ID_CARCACA_PESAGEM = C.ID_CARCACA_PESAGEM "
               "WHERE C.ID_LOTE_ABATE = :L ";
    }

    void titulo(int col, const QString& t, bool negrito = false) {
        p_.ImpF(8, col, t, negrito ? report::Styles(report::Style::negrito) : report::Styles());
    }

    void carcacas() {
        // The discount is rounded separately for each half and for the whole, so the halves need
        // not add up to the total. Two halves of 100.20 at 3% lose 3.01 each and leave 97.19 +
        // 97.19 = 194.38, while the whole 200.40 loses 6.01 and leaves 194.39. The @ figure is
        // that net whole divided by 15, here 12.96.
        const db::ResultSet rs = base().select(
            "SELECT R.SEQUENCIA_ABATE, E.DESCRICAO, NVL(C.PESO1, 0), NVL(C.PESO2, 0), NVL(C.PESO1, 0) + NVL(C.PESO2, 0), "
            "NVL(C.PESO1, 0) - ROUND(NVL(C.PESO1, 0) * NVL(C.PERCENTUAL_DESCONTO_PESO, 0) / 100, 2), "
            "NVL(C.PESO2, 0) - ROUND(NVL(C.PESO2, 0) * NVL(C.PERCENTUAL_DESCONTO_PESO, 0) / 100, 2), "
            "(NVL(C.PESO1, 0) + NVL(C.PESO2, 0)) - ROUND((NVL(C.PESO1, 0) + NVL(C.PESO2, 0)) * NVL(C.PERCENTUAL_DESCONTO_PESO, 0) / 100, 2), "
            "ROUND(((NVL(C.PESO1, 0) + NVL(C.PESO2, 0)) - ROUND((NVL(C.PESO1, 0) + NVL(C.PESO2, 0)) * "
            " NVL(C.PERCENTUAL_DESCONTO_PESO, 0) / 100, 2)) / 15, 2), T.DESCRICAO, CP.DESCRICAO " +
                origem() + "ORDER BY CASE WHEN R.SEQUENCIA_ABATE IS NULL THEN 1 ELSE 0 END, R.SEQUENCIA_ABATE, C.ID_CARCACA_PESAGEM",
            {{"L", lote_}});
        using report::Style;
        titulo(1, "SEQ");
        titulo(5, "DESCRICAO");
        titulo(15, "BANDA1");
        titulo(22, "BANDA2");
        titulo(29, "PESO");
        if (j_) {
            titulo(36, "BANDA1", true);
            titulo(43, "BANDA2", true);
            titulo(50, "PESO", true);
            titulo(57, "@/CAB");
            titulo(63, "DESTINO");
            titulo(73, "CLASSIFICACAO");
        } else {
            titulo(36, "@/CAB");
            titulo(44, "CLASSIFICACAO");
        }
        p_.Imp(9, 1, ReplicaCaractere('-', 90));
        lc_ = 10;
        for (const auto& r : rs.rows) {
            // A weighing without a slaughter sequence prints 000; the ORDER BY puts these at the
            // end, by weighing id.
            p_.Imp(lc_, 1, F("000", r[0].toDouble()));
            // Texts are cut to the width of their column: 10 characters from column 5 end at 14,
            // just before the weight at 15. Moving a column means adjusting the cut as well.
            p_.Imp(lc_, 5, r[1].toString().left(10));
            p_.Imp(lc_, 15, F("000.00", r[2].toDouble()));
            p_.Imp(lc_, 22, F("000.00", r[3].toDouble()));
            p_.Imp(lc_, 29, F("000.00", r[4].toDouble()));
            if (j_) {
                p_.ImpF(lc_, 36, F("000.00", r[5].toDouble()), Style::negrito);
                p_.ImpF(lc_, 43, F("000.00", r[6].toDouble()), Style::negrito);
                p_.ImpF(lc_, 50, F("000.00", r[7].toDouble()), Style::negrito);
                p_.Imp(lc_, 57, F("00.00", r[8].toDouble()));
                p_.Imp(lc_, 63, r[9].toString().left(9));
                p_.Imp(lc_, 73, r[10].toString().left(17));
            } else {
                p_.Imp(lc_, 36, F("00.00", r[8].toDouble()));
                p_.Imp(lc_, 44, r[10].toString().left(17));
            }
            ++lc_;
            // Checked after each row, so lc_ is below 64 when the loop ends and the closing rule
            // fits on the page.
            quebra();
        }
        p_.Imp(lc_, 1, ReplicaCaractere('-', 90));
        ++lc_;
    }

    void resumo() {
        // Groups by species, typification, class and discount; the break is taken on the group's gross sum.
        const db::ResultSet rs = base().select(
            "SELECT E.DESCRICAO, T.DESCRICAO, CP.DESCRICAO, COUNT(*), SUM(NVL(C.PESO1, 0) + NVL(C.PESO2, 0)), "
            "NVL(C.PERCENTUAL_DESCONTO_PESO, 0) " +
                origem() +
                "GROUP BY E.DESCRICAO, T.DESCRICAO, CP.DESCRICAO, NVL(C.PERCENTUAL_DESCONTO_PESO, 0) "
                "ORDER BY E.DESCRICAO, T.DESCRICAO, CP.DESCRICAO, NVL(C.PERCENTUAL_DESCONTO_PESO, 0)",
            {{"L", lote_}});
        using report::Style;
        quebra();
        ++lc_;
        p_.ImpF(lc_, 36, "RESUMO DO ROMANEIO", Style::negrito);
        ++lc_;
        if (j_) {
            for (auto [c, t] : std::initializer_list<std::pair<int, const char*>>{
                     {1, "ESPECIE"}, {9, "DESTINO"}, {19, "CLASSIFICACAO"}, {37, "CBCS"}, {42, "PESO BRUTO"},
                     {54, "QUEBRA"}, {62, "PESO LIQUIDO"}, {76, "MED. KG"}, {84, "MED. @"}})
                p_.Imp(lc_, c, t);
        } else {
            for (auto [c, t] : std::initializer_list<std::pair<int, const char*>>{
                     {1, "ESPECIE"}, {9, "CLASSIFICACAO"}, {27, "CBCS"}, {32, "PESO BRUTO"}, {46, "@"}, {54, "MED. KG"},
                     {62, "MED. @"}})
                p_.Imp(lc_, c, t);
        }
        ++lc_;
        double cabecas = 0, bruto = 0, liquido = 0;
        for (const auto& r : rs.rows) {
            const double n = r[3].toDouble(), g = r[4].toDouble();
            // Worked out on the group's sum, so it can differ by cents from the discounts in the
            // carcass list: three carcasses of 200.40 at 3% lose 18.04 here, against 3 x 6.01 =
            // 18.03 there.
            const double quebraPeso = db::oracleRound(g * r[5].toDouble() / 100, 2);
            const double liq = g - quebraPeso;
            // n is the COUNT(*) of an existing group, so it is at least 1. In the same example
            // 601.20 - 18.04 = 583.16 kg over 3 heads gives 194.39.
            const double mediaKg = db::oracleRound(liq / n, 2);
            cabecas += n;
            bruto += g;
            liquido += liq;
            quebra();
            if (j_) {
                p_.Imp(lc_, 1, r[0].toString().left(8));
                p_.Imp(lc_, 9, r[1].toString().left(9));
                p_.Imp(lc_, 19, r[2].toString().left(17));
                p_.Imp(lc_, 37, F("0000", n));
                p_.Imp(lc_, 42, F("0000.00", g));
                p_.Imp(lc_, 54, F("000.00", quebraPeso));
                p_.Imp(lc_, 62, F("0000.00", liq));
                p_.Imp(lc_, 76, F("000.00", mediaKg));
                // Derived from the average already rounded to cents: 194.39 / 15 gives 12.96.
                p_.Imp(lc_, 84, F("00.00", db::oracleRound(mediaKg / 15, 2)));
            } else {
                p_.Imp(lc_, 1, r[0].toString().left(8));
                p_.Imp(lc_, 9, r[2].toString().left(17));
                p_.Imp(lc_, 27, F("0000", n));
                p_.Imp(lc_, 32, F("0000.00", g));
                // Taken from the gross weight, while the two averages beside it come from the net
                // weight.
                p_.Imp(lc_, 46, F("00.00", g / 15));
                p_.Imp(lc_, 54, F("000.00", mediaKg));
                p_.Imp(lc_, 62, F("00.00", db::oracleRound(mediaKg / 15, 2)));
            }
            ++lc_;
        }
        // Weighted by heads, since it divides the net total by all heads instead of averaging the
        // rows. The test covers a lot without groups, where the total row prints zeros.
        const double mediaTotal = cabecas > 0 ? db::oracleRound(liquido / cabecas, 2) : 0;
        p_.Imp(lc_, 1, ReplicaCaractere('-', 90));
        ++lc_;
        quebra();
        if (j_) {
            p_.ImpF(lc_, 19, "TOTAL:", Style::negrito);
            p_.Imp(lc_, 37, F("0000", cabecas));
            p_.Imp(lc_, 42, F("0000.00", bruto));
            // Equals the sum of the QUEBRA column, because each net weight is its gross less that
            // row's rounded discount.
            p_.Imp(lc_, 54, F("000.00", bruto - liquido));
            p_.Imp(lc_, 62, F("0000.00", liquido));
            p_.Imp(lc_, 76, F("000.00", mediaTotal));
        } else {
            p_.ImpF(lc_, 9, "TOTAL:", Style::negrito);
            p_.Imp(lc_, 27, F("0000", cabecas));
            p_.Imp(lc_, 32, F("0000.00", bruto));
            p_.Imp(lc_, 46, F("00.00", bruto / 15));
            p_.Imp(lc_, 54, F("000.00", mediaTotal));
            p_.Imp(lc_, 62, F("00.00", mediaTotal / 15));
        }
    }

    // True for layout J, false for I. It selects the columns of the list and the summary, and
    // whether the header takes the second query's rancher, farm and city.
    bool j_;
    report::TextPrinter& p_;
    double lote_;
    int lc_ = 1;
    double numeroLote_ = 0;
    QString empresa_, impresso_, abate_, pecuarista_, usuario_, comprador_, fazenda_, cidade_, contrato_;
};

void imprime(bool j, report::TextPrinter& printer, bool showSetup, const QString& fileName, double lotId) {
    trabalhoTexto(printer, 90, showSetup, fileName, [&] {
        // Set inside the callback, so it takes effect once trabalhoTexto has opened the job and
        // before the first line is printed.
        printer.FonteTamanhoPadrao = report::Cpp::S12cpp;
        LayoutIJ(j, printer, lotId).imprime();
    });
}

}  // namespace

void imprimirRomaneioLayoutJ(report::TextPrinter& printer, bool showSetup, const QString& fileName, double lotId) {
    imprime(true, printer, showSetup, fileName, lotId);
}

void imprimirRomaneioLayoutI(report::TextPrinter& printer, bool showSetup, const QString& fileName, double lotId) {
    imprime(false, printer, showSetup, fileName, lotId);
}
