/*
 * Prints the slaughter list of one lot on a text printer: first the carcasses in two side-by-side
 * columns, then summaries by product for the regular and the seized ones, and a grand total.
 * LayoutG runs its steps in a fixed order: the header fields are read once and reprinted on each
 * new page, and the carcass step leaves the line counter where the summaries go on. Both of these
 * steps query the carcasses for themselves. The two entry functions differ in who opens the print
 * job and in how head counts are formatted.
 */
#include "cattle/weighing/romaneio_layout_g.h"

#include <algorithm>
#include <cmath>

#include "framework/rotinas.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/format.h"
#include "platform/db/oracle_functions.h"

namespace {

db::Connection& base() { return db::defaultDatabase()->connection(); }
QString F(const QString& padrao, double v) { return db::formatFloat(padrao, v); }
constexpr report::Style kComp = report::Style::comp17;

struct Carcaca {
    // Sort key: 0 NORMAL, 1 REGULAR and 2 FRACO for regular carcasses, 3 TF and 4 CONSERVA for
    // condemned ones; anything else keeps 5.
    int chave = 5;
    QString produto, tipificacao;
    bool condenado = false;
    double peso1 = 0, peso2 = 0;
    double total() const { return peso1 + peso2; }
};

struct Grupo {
    QString produto, tipificacao;
    // Also serves as index 0 or 1 into the section totals of resumos().
    bool condenado = false;
    int chave = 0;
    double kg = 0, quantidade = 0;
};

class LayoutG {
  public:
    LayoutG(report::TextPrinter& p, double lote, bool email) : p_(p), lote_(lote), email_(email) {}

    void imprime() {
        leCabecalho();
        lc_ = 1;
        cabecalho();
        carcacas();
        resumos();
    }

  private:
    void leCabecalho() {
        const db::ResultSet rs = base().select(
            "SELECT O.DATA_ABATE, EA.NOME, EP.NOME, L.NUMERO_LOTE, TO_CHAR(L.DATA_INICIO, 'HH24:MI'), TO_CHAR(L.DATA_FIM, 'HH24:MI') "
            "FROM KORVA_PEC.LOTE_ABATE L JOIN KORVA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO "
            "LEFT JOIN KORVA_VEN.ENTIDADE EA ON EA.ID_ENTIDADE = O.ID_ENTIDADE_ACESSOR "
            "LEFT JOIN KORVA_VEN.ENTIDADE EP ON EP.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO WHERE L.ID_LOTE_ABATE = :L",
            {{"L", lote_}});
        // A lot that is not found leaves the fields empty; the header is still printed, with lot
        // 0000.
        if (rs.rows.isEmpty()) return;
        const auto& r = rs.rows[0];
        if (!r[0].isNull()) data_ = db::formatDateTime("dd/mm/yyyy", db::fromJulian(r[0].toDouble()));
        fornecedor_ = r[1].toString();
        pecuarista_ = r[2].toString();
        numeroLote_ = r[3].toDouble();
        // A missing start time becomes 00:00, whereas a missing end time drops TERMINO from the
        // header.
        inicio_ = r[4].toString().trimmed().isEmpty() ? QString("00:00") : r[4].toString();
        termino_ = r[5].toString().trimmed();
    }

    void cabecalho() {
        p_.ImpF(1, 20, "RELATORIO DE PESAGENS", report::Style::expandido);
        p_.Imp(3, 1, "DATA......:");
        p_.Imp(3, 14, data_);
        p_.Imp(3, 60, "LOTE...:");
        p_.Imp(3, 70, F("0000", numeroLote_));
        p_.Imp(4, 1, "FORNECEDOR:");
        p_.Imp(4, 14, fornecedor_);
        p_.Imp(4, 60, "INICIO.:");
        p_.Imp(4, 70, inicio_);
        p_.Imp(5, 1, "PECUARISTA:");
        p_.Imp(5, 14, pecuarista_);
        if (!termino_.isEmpty()) {
            p_.Imp(5, 60, "TERMINO:");
            p_.Imp(5, 70, termino_);
        }
        lc_ = 6;
    }

    void quebra() {
        if (lc_ < 64) return;
        p_.Novapagina();
        lc_ = 1;
        naColuna_ = 1;
        col_ = 0;
        direita_ = false;
        p_.Imp(1, 1, "");
        cabecalho();
    }

    std::vector<Carcaca> leCarcacas() {
        const db::ResultSet rs = base().select(
            "SELECT E.DESCRICAO, CP.DESCRICAO, Q.DESCRICAO, T.DESCRICAO, NVL(T.CONDENACAO, 0), NVL(T.DESCONTO, 0), "
            "NVL(C.PESO1, 0), NVL(C.PESO2, 0) FROM KORVA_PEC.CARCACA_PESAGEM C "
            "JOIN KORVA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO "
            "JOIN KORVA_PEC.CLASSIFICACAO_PESAGEM CP ON CP.ID_CLASSIFICACAO_PESAGEM = C.ID_CLASSIFICACAO_PESAGEM "
            "JOIN KORVA_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = C.ID_QUALIDADE_CARCACA "
            "JOIN KORVA_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = C.ID_TIPIFICACAO_GADO "
            "WHERE C.ID_LOTE_ABATE = :L ORDER BY C.ID_CARCACA_PESAGEM",
            {{"L", lote_}});
        std::vector<Carcaca> out;
        for (const auto& r : rs.rows) {
            Carcaca c;
            const QString qualidade = r[2].toString(), tipificacao = r[3].toString();
            // A condemnation without a discount counts as regular and is then keyed by its
            // quality.
            c.condenado = r[4].toInt() == 1 && r[5].toDouble() > 0;
            if (!c.condenado && qualidade == "NORMAL") c.chave = 0;
            else if (!c.condenado && qualidade == "REGULAR") c.chave = 1;
            else if (!c.condenado && qualidade == "FRACO") c.chave = 2;
            else if (c.condenado && tipificacao == "TF") c.chave = 3;
            else if (c.condenado && tipificacao == "CONSERVA") c.chave = 4;
            // The class is named only for NORMAL quality: species BOI with class A gives "BOI A",
            // but with quality FRACO it gives "BOI FRACO".
            c.produto = (r[0].toString() + " " + (qualidade == "NORMAL" ? r[1].toString() : qualidade)).left(18);
            c.tipificacao = tipificacao;
            c.peso1 = r[6].toDouble();
            c.peso2 = r[7].toDouble();
            out.push_back(c);
        }
        return out;
    }

    void carcacas() {
        std::vector<Carcaca> cs = leCarcacas();
        // Padded or cut to exactly 20 characters so the weights line up. It is done before the
        // sort, which therefore compares the printed text; after an 18-character product only one
        // letter of the typification remains.
        for (Carcaca& c : cs) c.produto = (c.condenado ? c.produto + " " + c.tipificacao : c.produto).leftJustified(20, ' ', true);
        std::stable_sort(cs.begin(), cs.end(), [](const Carcaca& a, const Carcaca& b) {
            if (a.chave != b.chave) return a.chave < b.chave;
            if (a.produto != b.produto) return a.produto < b.produto;
            return a.total() > b.total();
        });
        const int n = int(cs.size());
        const int metade = (n + 1) / 2;
        const int paginas = (n + 111) / 112;
        const int r = n - 112 * (std::max(paginas, 1) - 1);
        naColuna_ = 1;
        col_ = 0;
        direita_ = false;
        int abaixo = 0;
        for (int i = 1; i <= n; ++i) {
            const Carcaca& c = cs[size_t(i - 1)];
            if (naColuna_ == 1) {
                lc_ = 6;
                p_.ImpF(lc_++, col_ + 1, ReplicaCaractere('=', 40), kComp);
                p_.ImpF(lc_++, col_ + 1, "SEQ  PRODUTO             PESO KGS", kComp);
                p_.ImpF(lc_++, col_ + 1, ReplicaCaractere('=', 40), kComp);
            }
            p_.ImpF(lc_, col_ + 1,
                    F("000", i) + "  " + c.produto + F("000.0", c.peso1) + " + " + F("000.0", c.peso2) + " = " +
                        F("000.0", c.total()),
                    kComp);
            ++naColuna_;
            if (!direita_ && (naColuna_ > metade || lc_ >= 64 || i == n - r / 2)) {
                abaixo = lc_ + 1;
                lc_ = 8;
                naColuna_ = 1;
                col_ = 40;
                direita_ = true;
            }
            quebra();
            ++lc_;
        }
        // Without carcasses the closing line goes right after the header.
        if (abaixo == 0) abaixo = 6;
        p_.ImpF(abaixo, 1, ReplicaCaractere('=', 80), kComp);
        lc_ = abaixo;
    }

    void linha(const QString& produto, double qtd, double peso, double media) {
        p_.ImpF(lc_, 1, produto, kComp);
        // Counts are whole heads in both formats: 12 prints as 0012 in the e-mailed list and as
        // 0012.0 on the order window's printer.
        p_.ImpF(lc_, 25, F(email_ ? "0000" : "0000.0", qtd), kComp);
        p_.ImpF(lc_, 41, F("00000.0", peso), kComp);
        p_.ImpF(lc_, 60, F("0000.0", media), kComp);
    }

    // Takes four lines and leaves lc_ on the first free row, ready for linha(), which does not
    // move lc_ itself.
    void titulos(const QString& titulo, int coluna) {
        p_.ImpF(lc_, coluna, titulo, report::Style::expandido);
        p_.ImpF(++lc_, 1, ReplicaCaractere('=', 80), kComp);
        ++lc_;
        p_.ImpF(lc_, 1, "TIPO", kComp);
        p_.ImpF(lc_, 21, "QTD.ANIMAIS", kComp);
        p_.ImpF(lc_, 41, "PESO KGS", kComp);
        p_.ImpF(lc_, 60, " MEDIA", kComp);
        p_.ImpF(++lc_, 1, ReplicaCaractere('=', 80), kComp);
        ++lc_;
    }

    void resumos() {
        // Groups by product, kind, sort key and typification; weights rounded to one decimal by group.
        std::vector<Grupo> grupos;
        for (const Carcaca& c : leCarcacas()) {
            // The typification is also compared on its own below, so two names that become equal
            // when cut to 18 characters still form separate groups.
            const QString produto = c.condenado ? (c.produto + "-" + c.tipificacao).left(18) : c.produto;
            auto it = std::find_if(grupos.begin(), grupos.end(), [&](const Grupo& g) {
                return g.produto == produto && g.condenado == c.condenado && g.chave == c.chave && g.tipificacao == c.tipificacao;
            });
            if (it == grupos.end()) {
                grupos.push_back({produto, c.tipificacao, c.condenado, c.chave, 0, 0});
                it = grupos.end() - 1;
            }
            it->kg += c.total();
            it->quantidade += 1;
        }
        std::stable_sort(grupos.begin(), grupos.end(), [](const Grupo& a, const Grupo& b) {
            if (a.condenado != b.condenado) return !a.condenado;
            if (a.chave != b.chave) return a.chave < b.chave;
            return a.produto < b.produto;
        });
        double pesoGrupo[2] = {0, 0}, qtdGrupo[2] = {0, 0}, pesoTotal = 0, qtdTotal = 0;
        int linhasGrupo[2] = {0, 0};
        for (Grupo& g : grupos) {
            // Rounded before it is added up, so the section and grand totals match the sum of the
            // printed rows.
            g.kg = db::oracleRound(g.kg, 1);
            pesoGrupo[g.condenado] += g.kg;
            qtdGrupo[g.condenado] += g.quantidade;
            ++linhasGrupo[g.condenado];
            pesoTotal += g.kg;
            qtdTotal += g.quantidade;
        }
        auto media = [](double peso, double qtd) { return qtd > 0 ? db::oracleRound(peso / qtd, 1) : 0.0; };
        quebra();
        ++lc_;
        int naGrupo = 1, linhaGeral = 1;
        const int ultima = int(grupos.size());
        for (const Grupo& g : grupos) {
            quebra();
            // naGrupo counts rows within the section and returns to 1 after its totals, which
            // brings up the next titles. A section that runs over to a new page does not repeat
            // them.
            if (naGrupo == 1) {
                if (!g.condenado)
                    titulos("RESUMO DE PESAGENS", 20);
                else
                    titulos("RESUMO DE ANIMAIS SEQUESTRADOS", 10);
            }
            linha(g.produto, g.quantidade, g.kg, media(g.kg, g.quantidade));
            if (linhasGrupo[g.condenado] == naGrupo) {
                p_.ImpF(++lc_, 1, ReplicaCaractere('-', 80), kComp);
                ++lc_;
                linha("TOTAIS:", qtdGrupo[g.condenado], pesoGrupo[g.condenado], media(pesoGrupo[g.condenado], qtdGrupo[g.condenado]));
                p_.ImpF(++lc_, 1, ReplicaCaractere('=', 80), kComp);
                naGrupo = 0;
            }
            // The next row would fall on the page's last lines: it starts a new page.
            if (lc_ + 1 >= 64) {
                lc_ = 64;
                quebra();
                --lc_;
            }
            if (ultima == linhaGeral) {
                ++lc_;
                linha("TOTAL GERAL:", qtdTotal, pesoTotal, media(pesoTotal, qtdTotal));
                p_.ImpF(++lc_, 1, ReplicaCaractere('*', 80), kComp);
                linhaGeral = 0;
            }
            ++naGrupo;
            ++lc_;
            ++linhaGeral;
        }
    }

    report::TextPrinter& p_;
    double lote_;
    bool email_;
    int lc_ = 1, naColuna_ = 1, col_ = 0;
    bool direita_ = false;
    double numeroLote_ = 0;
    QString data_, fornecedor_, pecuarista_, inicio_, termino_;
};

}  // namespace

// Neither opens nor closes the job: the caller must have the printer open.
void imprimirRomaneioLayoutG(RomaneioDetalhe& r, double lotId) { LayoutG(r.RDprint1, lotId, false).imprime(); }

void imprimirRomaneioEmailLayoutG(report::TextPrinter& printer, bool showSetup, const QString& fileName, double lotId) {
    trabalhoTexto(printer, 80, showSetup, fileName, [&] { LayoutG(printer, lotId, true).imprime(); });
}
