#include "cattle/weighing/romaneio_pesagem.h"

#include <array>

#include "framework/korva.h"
#include "framework/rotinas.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/format.h"
#include "platform/db/query.h"

namespace {

enum class Variante { Padrao, K, Email, L };

QString F(const QString& padrao, double v) { return db::formatFloat(padrao, v); }
QString ADC(const QString& t, int n) { return AlinhaDireitaCorta(t, n); }
QString AEC(const QString& t, int n) { return AlinhaEsquerdaCorta(t, n); }

QString nomeEmpresa(double codigo) {
    return db::defaultDatabase()
        ->connection()
        .scalar("SELECT SUBSTR(RAZAO_SOCIAL, 1, 30) FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E", {{"E", codigo}})
        .toString();
}

// The default list's header of a lot: the order owner's name, the order's farm, its city and state, and the
// heads of the order's receptions from that farm whose items lie in the lot's pens.
db::ResultSet cabecalhoPadrao(double idLote) {
    return db::defaultDatabase()->connection().select(
        "SELECT EP.NOME, PR.DESCRICAO, NVL(CI.DESCRICAO, CI.NOME), CI.UF, "
        "(SELECT NVL(SUM(NVL(I.QUANTIDADE, 0)), 0) FROM KORVA_PEC.RECEBIMENTO_GADO R "
        " JOIN KORVA_PEC.ITEM_RECEBIMENTO_GADO I ON I.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO "
        " WHERE R.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO "
        " AND NVL(I.ID_PROPRIEDADE_RURAL, R.ID_PROPRIEDADE_RURAL) = O.ID_PROPRIEDADE_RURAL "
        " AND I.ID_ITEM_RECEBIMENTO_GADO IN (SELECT LC.ID_ITEM_RECEBIMENTO_GADO FROM KORVA_PEC.LOTE_ABATE_CURRAL LC "
        "  WHERE LC.ID_LOTE_ABATE = L.ID_LOTE_ABATE)) "
        "FROM KORVA_PEC.LOTE_ABATE L JOIN KORVA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO "
        "LEFT JOIN KORVA_VEN.ENTIDADE EP ON EP.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO "
        "LEFT JOIN KORVA_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL "
        "LEFT JOIN KORVA_FIN.CEP CP ON CP.CEP = PR.CEP "
        "LEFT JOIN KORVA_FIN.CIDADE CI ON CI.ID_CIDADE = NVL(CP.ID_CIDADE, CP.CODIGO_CIDADE) "
        "WHERE L.ID_LOTE_ABATE = :L",
        {{"L", idLote}});
}

// One run of a weighing list: the module state (line counter, column offset, right-hand flag, single-piece
// counter) and what differs between the variants.
class Lista {
  public:
    Lista(Variante v, report::TextPrinter& p, ConsultasRomaneio& c, const QString& sub)
        : v_(v), p_(p), c_(c), sub_(sub), dash_(sub == "LAYOUT_D" ? 80 : 74) {}

    void imprime(double empresa) {
        empresa_ = nomeEmpresa(empresa);
        lc_ = 1;
        unico_ = 0;
        cabecalho();
        carcacas();
        if (v_ != Variante::L) fimCarcacas();
        especies();
        resumo();
    }

  private:
    // --- formats that differ by variant
    QString fmtCabecas() const { return v_ == Variante::Email ? "00000" : "00000.0"; }
    QString fmtQtd(bool classifB = false) const {
        if (v_ == Variante::Email || (v_ == Variante::K && classifB)) return "0000";
        return "0000.0";
    }
    QString fmtPeso() const { return v_ == Variante::Padrao ? "#,##0.00" : "########0.00"; }

    void quebra() {
        if (lc_ < 64) return;
        p_.Novapagina();
        p_.Imp(1, 1, "");
        lc_ = 2;
    }
    void traco() { p_.Imp(lc_, 1, ReplicaCaractere('-', dash_)); }

    void cabecalho() {
        const db::Query& l = *c_.Q_PesagemCarcaca;
        auto s = [&](const char* campo) { return const_cast<db::Query&>(l).fieldByName(campo).asString(); };
        if (sub_ == "LAYOUT_A" || v_ == Variante::L) {
            p_.Imp(lc_, 1, Centraliza(empresa_, 80));
            ++lc_;
        }
        QString data = s("DATA_INICIO");
        if (data.trimmed().isEmpty()) data = db::formatDateTime("dd/mm/yyyy", const_cast<db::Query&>(l).fieldByName("DATA_ABATE").asDateTime());
        QString hora = s("HORA_INICIO");
        if (hora.trimmed().isEmpty()) hora = "00:00";
        const QStringList obs = linhasObservacao(s("OBSERVACOES"));
        ++lc_;
        if (v_ == Variante::Padrao) {
            // The default list's own header: the order's owner and farm, the heads of the order's receptions
            // from that farm lying in the lot's pens, the lot's sequence.
            const db::ResultSet h = cabecalhoPadrao(c_.idLote());
            auto c = [&](int i) { return h.rows.isEmpty() ? QString() : h.rows[0][i].toString(); };
            row({{1, "PECUARISTA:"}, {14, c(0)}, {65, "LOTE:"}, {70, s("NUMERO_LOTE")}});
            row({{1, "PROPRIEDADE:"}, {14, c(1)}, {60, "SEQUENCIA:"}, {70, s("SEQUENCIA")}});
            row({{1, "CIDADE:"}, {14, c(2)}, {65, "OC:"}, {70, s("Ordem Compra")}});
            row({{1, "QUANTIDADE:"}, {14, c(4)}, {65, "UF:"}, {70, c(3)}});
            row({{1, "ESPECIE:"}, {14, s("Espécie")}, {65, "DATA:"}, {70, data}});
            row({{1, "DESTINO:"}, {14, s("DESCRICAO_DESTINO")}, {65, "HORA:"}, {70, hora}});
        } else {
            row({{1, "PECUARISTA:"}, {14, s("Pecuarista")}, {65, "LOTE:"}, {70, s("NUMERO_LOTE")}});
            row({{1, "PROPRIEDADE:"}, {14, s("Propriedade Rural")}, {65, "OC:"}, {70, s("Ordem Compra")}});
            row({{1, "CIDADE:"}, {14, s("Cidade")}, {65, "UF:"}, {70, s("UF")}});
            row({{1, "QUANTIDADE:"}, {14, s("Cabeças")}, {35, "DATA:"}, {41, data}, {65, "HORA:"}, {70, hora}});
            row({{1, "ESPECIE:"}, {14, s("Espécie")}});
            if (v_ == Variante::Email || v_ == Variante::L) row({{1, "DESTINO:"}, {14, s("DESCRICAO_DESTINO")}});
        }
        p_.Imp(lc_, 1, "OBS:");
        for (int i = 0; i < obs.size(); ++i) {
            if (i) ++lc_;
            p_.Imp(lc_, 14, obs[i]);
        }
        ++lc_;
        traco();
        ++lc_;
        if (v_ == Variante::L) {
            for (auto [col, t] : std::initializer_list<std::pair<int, const char*>>{
                     {1, "Seq."}, {7, "Especie"}, {20, "Banda A"}, {29, "Peso A"}, {38, "Banda B"}, {46, "Peso B"},
                     {53, "="}, {56, "Total(KG)"}, {68, "Peso @"}})
                p_.Imp(lc_, col, t);
            ++lc_;
            traco();
            ++lc_;
        }
    }
    // One header row: the texts at their columns, then the next row.
    void row(std::initializer_list<std::pair<int, QString>> textos) {
        for (const auto& [col, t] : textos) p_.Imp(lc_, col, t);
        ++lc_;
    }

    void carcacas() {
        db::Query& q = *c_.Q_Principal;
        if (!q.active()) q.open();
        if (v_ == Variante::Email || c_.ultima_cabeca == 0) {
            q.last();
            c_.ultima_cabeca = q.isEmpty() ? 0 : q.fieldByName("ID_CARCACA_PESAGEM").asFloat();
        }
        q.first();
        c_.primeira_cabeca = q.isEmpty() ? 0 : q.fieldByName("ID_CARCACA_PESAGEM").asFloat();
        int o = 0;
        bool direita = false;
        const bool duas = sub_ == "LAYOUT_A" && v_ != Variante::L;
        for (; !q.eof(); q.next()) {
            quebra();
            const bool unica = q.fieldByName("PESAGEM_UNICA").asString() == "U";
            const double total = q.fieldByName("Total").asFloat();
            if (v_ == Variante::L) {
                if (!unica) {
                    p_.Imp(lc_, 1, AlinhaEsquerda(F("0", q.fieldByName("Item").asFloat()), 5));
                    p_.Imp(lc_, 7, q.fieldByName("Espécie").asString().left(10));
                }
                metades(q, unica, {1, 6}, {20, 29, 38, 46});
                p_.Imp(lc_, 53, "=");
                p_.Imp(lc_, 56, F("000.00", total));
                p_.Imp(lc_, 68, F("00.00", q.fieldByName("Peso@").asFloat()) + " @");
                ++lc_;
                continue;
            }
            const QString sigla = BuscaValor("KORVA_PEC.TIPIFICACAO_GADO", "SIGLA", "ID_TIPIFICACAO_GADO", "",
                                             q.fieldByName("ID_TIPIFICACAO_GADO").value())
                                      .toString();
            const QString especie = q.fieldByName("Espécie").asString();
            if (duas) {
                metades(q, unica, {o + 1, o + 6}, {o + 1, o + 6, o + 13, o + 18});
                p_.Imp(lc_, o + 25, "=");
                p_.Imp(lc_, o + 27, F("000.00", total));
                p_.Imp(lc_, o + 34, especie.left(2));
                if (sigla != "N") p_.Imp(lc_, o + 37, sigla);
                if (!direita) {
                    o = 39;
                    direita = true;
                } else {
                    o = 0;
                    direita = false;
                    ++lc_;
                }
                continue;
            }
            metades(q, unica, {1, 9}, {1, 9, 32, 40});
            p_.Imp(lc_, 47, "=");
            p_.Imp(lc_, 49, F("000.00", total));
            p_.Imp(lc_, 58, especie.left(10));
            if (v_ == Variante::Padrao) {
                if (sigla != "N") p_.Imp(lc_, 68, sigla.left(10));
                p_.Imp(lc_, 71, F("0000", q.fieldByName("SEQUENCIA_ABATE_REGISTRO").asFloat()));
            } else if (sigla != "N") {
                p_.Imp(lc_, 69, sigla.left(10));
            }
            ++lc_;
        }
        if (direita) ++lc_;
        if (v_ == Variante::L) {
            quebra();
            traco();
            quebra();
            ++lc_;
            quebra();
            ++lc_;
            p_.Imp(lc_, 1, Centraliza("TOTAL GERAL", 80));
            ++lc_;
            quebra();
        }
    }

    // The halves of a carcass at their columns: a single-piece carcass takes the next running number and
    // its one weight (columns of number and weight in `unica`), a two-piece one its two numbered halves.
    void metades(db::Query& q, bool unica, std::array<int, 2> colunasUnica, std::array<int, 4> colunas) {
        if (unica) {
            p_.Imp(lc_, colunasUnica[0], F("0000", ++unico_));
            p_.Imp(lc_, colunasUnica[1], F("000.00", q.fieldByName("Peso").asFloat()));
            return;
        }
        p_.Imp(lc_, colunas[0], F("0000", q.fieldByName("Número Carcaça1").asFloat()));
        p_.Imp(lc_, colunas[1], F("000.00", q.fieldByName("Peso").asFloat()));
        p_.Imp(lc_, colunas[2], F("0000", q.fieldByName("Número Carcaça2").asFloat()));
        p_.Imp(lc_, colunas[3], F("000.00", q.fieldByName("Peso2").asFloat()));
    }

    void fimCarcacas() {
        quebra();
        traco();
        quebra();
        if (sub_ == "LAYOUT_B" || sub_ == "LAYOUT_C" || sub_ == "LAYOUT_D") {
            ++lc_;
            db::Query& t = *c_.Q_Totalizacao;
            c_.abreTotais(t, 0);
            p_.Imp(lc_, 1, "Total Pecas: " + F(fmtCabecas(), 2 * t.fieldByName("QTDE_CABECAS_ITENS").asFloat()));
            p_.Imp(lc_, 20, ADC(F("########0.00", t.fieldByName("TOTAL_FINAL_ITENS").asFloat()), 15) + "  Kg");
            p_.Imp(lc_, 42, "Media Arroba: " + ADC(F("########0.00", t.fieldByName("MEDIA_ARROBA_ITEM").asFloat()), 8));
        }
        ++lc_;
        quebra();
        ++lc_;
        p_.Imp(lc_, 1, Centraliza("TOTAL GERAL", 80));
        ++lc_;
        quebra();
    }

    // The kilogram row of a species or of the lot.
    void linhaTotais(db::Query& t, const QString& fmtTotal) {
        p_.Imp(lc_, 1, "QUANT. DE ANIMAIS:");
        p_.Imp(lc_, 20, ADC(F(fmtCabecas(), t.fieldByName("Qtde Cabeças").asFloat()), 7));
        p_.Imp(lc_, 29, "TOTAL:");
        p_.Imp(lc_, 35, ADC(F(fmtTotal, t.fieldByName("Total Final").asFloat()), 10));
        p_.Imp(lc_, 47, "Kg");
        p_.Imp(lc_, 51, "MEDIA:");
        p_.Imp(lc_, 57, ADC(F("########0.00", t.fieldByName("Média").asFloat()), 10));
        p_.Imp(lc_, 69, "Kg");
    }

    void tituloTabela(const QString& titulo) {
        p_.Imp(lc_, 1, titulo);
        ++lc_;
        quebra();
        traco();
        ++lc_;
        quebra();
    }

    void especies() {
        if (sub_ == "LAYOUT_D") {
            ++lc_;
            db::Query& d = *c_.Q_TotalLayout_D;
            c_.abreTotais(d, 0);
            p_.Imp(lc_, 1, AEC("ESPECIE", 15) + AEC("CLASSIFICACAO", 15) + AEC("TIPIFICACAO", 12) + AEC("QUALIDADE", 10) +
                               ADC("QTD.", 6) + ADC("PESO", 10) + ADC("MEDIA", 10));
            ++lc_;
            quebra();
            traco();
            ++lc_;
            quebra();
            for (d.first(); !d.eof(); d.next()) {
                p_.Imp(lc_, 1, AEC(d.fieldByName("Espécie").asString(), 15));
                p_.Imp(lc_, 16, AEC(d.fieldByName("Classificação").asString(), 15));
                p_.Imp(lc_, 31, AEC(d.fieldByName("Tipificação").asString(), 12));
                p_.Imp(lc_, 43, AEC(d.fieldByName("Qualidade").asString(), 10));
                p_.Imp(lc_, 53, ADC(F(fmtQtd(), d.fieldByName("Quantidade").asFloat()), 6));
                p_.Imp(lc_, 59, ADC(F(fmtPeso(), d.fieldByName("Peso").asFloat()), 10));
                p_.Imp(lc_, 69, ADC(F("########0.00", d.fieldByName("Média").asFloat()), 10));
                ++lc_;
                quebra();
            }
            return;
        }
        const bool b = sub_ == "LAYOUT_B";
        db::Query& esp = *c_.Q_TotalEspecie;
        c_.abreTotais(esp, 0);
        for (esp.first(); !esp.eof(); esp.next()) {
            const double especie = esp.fieldByName("ID_ESPECIE_GADO").asFloat();
            db::Query& t = *c_.Q_Totalizacao;
            c_.abreTotais(t, especie);
            lc_ += 2;
            quebra();
            p_.Imp(lc_, 1, esp.fieldByName("DESCRICAO").asString());
            quebra();
            ++lc_;
            traco();
            ++lc_;
            quebra();
            linhaTotais(t, b ? QString("########0.00") : fmtPeso());
            if (v_ == Variante::L) {
                ++lc_;
                p_.Imp(lc_, 29, "TOTAL@:");
                p_.Imp(lc_, 35, ADC(F("########0.00", t.fieldByName("TOTAL@").asFloat()), 10));
                p_.Imp(lc_, 47, "@");
                p_.Imp(lc_, 51, "MÉDIA POR CAB.:");
                p_.Imp(lc_, 63, ADC(F("########0.00", t.fieldByName("Média Arroba").asFloat()) + "@", 10));
            }
            lc_ += 2;
            quebra();
            const QString peso = b ? QString("########0.00") : fmtPeso();
            const int wq = b ? 12 : 8, wp = b ? 18 : 15, wm = b ? 21 : 15;
            db::Query& cl = *c_.Q_CalcTotalClassif;
            c_.abreTotais(cl, especie);
            if (v_ == Variante::L) {
                tabelaClassificacaoL(especie);
            } else if (!cl.isEmpty()) {
                tituloTabela(AEC("CLASSIFICACAO", 15) + ADC("QTD.", wq) + ADC("PESO", wp) + ADC("MEDIA", wm));
                for (cl.first(); !cl.eof(); cl.next()) {
                    p_.Imp(lc_, 1, AEC(cl.fieldByName("DESCRICAO").asString(), 15));
                    p_.Imp(lc_, 16, ADC(F(fmtQtd(b), cl.fieldByName("Quantidade").asFloat()), wq));
                    p_.Imp(lc_, 16 + wq, ADC(F(peso, cl.fieldByName("Peso").asFloat()), wp));
                    p_.Imp(lc_, 16 + wq + wp, ADC(F("########0.00", cl.fieldByName("Média").asFloat()), wm));
                    ++lc_;
                    quebra();
                }
            }
            ++lc_;
            quebra();
            db::Query& tp = *c_.Q_TotalTipificacao;
            c_.abreTotais(tp, especie);
            tituloTabela(AEC("TIPIFICACAO", 15) + ADC("QTD.", wq) + ADC("PESO", wp));
            for (tp.first(); !tp.eof(); tp.next()) {
                p_.Imp(lc_, 1, AEC(tp.fieldByName("DESCRICAO").asString(), 15));
                p_.Imp(lc_, 16, ADC(F(fmtQtd(), tp.fieldByName("Quantidade").asFloat()), wq));
                p_.Imp(lc_, 16 + wq, ADC(F(peso, tp.fieldByName("Peso").asFloat()), wp));
                ++lc_;
                quebra();
            }
            if (b) continue;
            ++lc_;
            quebra();
            db::Query& ql = *c_.Q_TotalQualidade;
            c_.abreTotais(ql, especie);
            tituloTabela(AEC("QUALIDADE", 15) + ADC("QTD.", 8) + ADC("PESO", 15) + ADC("MEDIA", 15));
            for (ql.first(); !ql.eof(); ql.next()) {
                p_.Imp(lc_, 1, AEC(ql.fieldByName("DESCRICAO").asString(), 15));
                p_.Imp(lc_, 16, ADC(F(fmtQtd(), ql.fieldByName("Quantidade").asFloat()), 8));
                p_.Imp(lc_, 24, ADC(F(peso, ql.fieldByName("Peso").asFloat()), 15));
                p_.Imp(lc_, 39, ADC(F("########0.00", ql.fieldByName("Média").asFloat()), 15));
                ++lc_;
                quebra();
            }
        }
    }

    // Layout L's classification table: averages in kilograms and arrobas and the value per arroba.
    void tabelaClassificacaoL(double especie) {
        const db::ResultSet cl = classificacaoL(especie);
        if (cl.rows.isEmpty()) return;
        tituloTabela(AEC("CLASSIFICACAO", 15) + ADC("QTD.", 8) + ADC("PESO", 12) + ADC("MEDIA", 12) + ADC("MEDIA@", 12) +
                     ADC("VALOR@", 12));
        for (const auto& r : cl.rows) {
            p_.Imp(lc_, 1, AEC(r[0].toString(), 15));
            p_.Imp(lc_, 16, ADC(F("0000", r[1].toDouble()), 8));
            for (int i = 2; i <= 5; ++i) p_.Imp(lc_, 24 + (i - 2) * 12, ADC(F("########0.00", r[i].toDouble()), 12));
            ++lc_;
            quebra();
        }
    }

    // Per class of the species: weighings, kg, average, average in arrobas and the value per arroba of the
    // lot's carcass price lines of that class. Each weighing counts once in its class (the price lines of a
    // class, split further by typification, quality and age, do not multiply it); the value per arroba is
    // read apart: the highest unit value among the class's carcass price lines.
    db::ResultSet classificacaoL(double especie) {
        return db::defaultDatabase()->connection().select(
            "SELECT CP.DESCRICAO, COUNT(*), SUM(NVL(C.PESO1, 0) + NVL(C.PESO2, 0)), "
            "ROUND(SUM(NVL(C.PESO1, 0) + NVL(C.PESO2, 0)) / COUNT(*), 2), "
            "TRUNC((SUM(NVL(C.PESO1, 0) + NVL(C.PESO2, 0)) / 15) / COUNT(*), 3), "
            "NVL((SELECT MAX(P.VALOR_UNITARIO) FROM KORVA_PEC.LOTE_ABATE_PRECO P WHERE P.ID_LOTE_ABATE = :ID_LOTE_ABATE "
            "  AND P.ID_CLASSIFICACAO_PESAGEM = CP.ID_CLASSIFICACAO_PESAGEM AND NVL(P.TIPO_PESO, 'M') = 'M'), 0) "
            "FROM KORVA_PEC.CARCACA_PESAGEM C JOIN KORVA_PEC.CLASSIFICACAO_PESAGEM CP "
            "ON CP.ID_CLASSIFICACAO_PESAGEM = C.ID_CLASSIFICACAO_PESAGEM WHERE C.ID_LOTE_ABATE = :ID_LOTE_ABATE "
            "AND C.ID_ESPECIE_GADO = :ESPECIE AND C.ID_CARCACA_PESAGEM BETWEEN :P AND :U "
            "GROUP BY CP.ID_CLASSIFICACAO_PESAGEM, CP.DESCRICAO ORDER BY CP.DESCRICAO",
            {{"ID_LOTE_ABATE", c_.idLote()}, {"ESPECIE", especie}, {"P", c_.primeira_cabeca}, {"U", c_.ultima_cabeca}});
    }

    void resumo() {
        lc_ += 2;
        quebra();
        const int especies = db::defaultDatabase()
                                 ->connection()
                                 .scalar("SELECT COUNT(DISTINCT ID_ESPECIE_GADO) FROM KORVA_PEC.CARCACA_PESAGEM "
                                         "WHERE ID_LOTE_ABATE = :L AND ID_CARCACA_PESAGEM BETWEEN :P AND :U",
                                         {{"L", c_.idLote()}, {"P", c_.primeira_cabeca}, {"U", c_.ultima_cabeca}})
                                 .toInt();
        if (especies <= 0) return;
        db::Query& t = *c_.Q_Totalizacao;
        c_.abreTotais(t, 0);
        p_.Imp(lc_, 1, "RESUMO");
        ++lc_;
        quebra();
        traco();
        quebra();
        ++lc_;
        quebra();
        linhaTotais(t, v_ == Variante::L ? QString("########0.00") : fmtPeso());
    }

    Variante v_;
    report::TextPrinter& p_;
    ConsultasRomaneio& c_;
    QString sub_, empresa_;
    int dash_;
    int lc_ = 1, unico_ = 0;
};

QString subLayout() { return ValorConfiguracao("layout_pesagem_carcaca").toString(); }

double empresaDoLote(ConsultasRomaneio& c) { return c.Q_PesagemCarcaca->fieldByName("CODIGO_EMPRESA").asFloat(); }

}  // namespace

QStringList linhasObservacao(const QString& observacoes) {
    if (observacoes.size() < 76) return {observacoes};
    return {observacoes.left(75), observacoes.mid(75, 150)};
}

void imprimirRomaneioPadrao(RomaneioDetalhe& r) {
    Lista(Variante::Padrao, r.RDprint1, r.consultas, subLayout()).imprime(empresaDoLote(r.consultas));
}

void imprimirRomaneioLayoutK(RomaneioDetalhe& r) {
    Lista(Variante::K, r.RDprint1, r.consultas, subLayout()).imprime(empresaDoLote(r.consultas));
}

void imprimirRomaneioLayoutL(RomaneioDetalhe& r) {
    Lista(Variante::L, r.RDprint1, r.consultas, QString()).imprime(empresaDoLote(r.consultas));
}

void imprimirRomaneioEmail(report::TextPrinter& printer, bool showSetup, const QString& fileName, double companyCode,
                           double lotId) {
    trabalhoTexto(printer, 90, showSetup, fileName, [&] {
        ConsultasRomaneio c(false);
        c.abreLote(lotId);
        Lista(Variante::Email, printer, c, subLayout()).imprime(companyCode);
    });
}
