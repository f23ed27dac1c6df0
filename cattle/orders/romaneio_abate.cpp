#include "cattle/orders/romaneio_abate.h"

#include <QLocale>
#include <QMap>

#include "framework/korva.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"

namespace romaneio {

namespace {
const QLocale kBr(QLocale::Portuguese, QLocale::Brazil);
QString peso(double v) { return kBr.toString(v, 'f', 2); }
QString banda(int n) { return QString("%1").arg(n, 4, 10, QChar('0')); }

// 1 when the lot's company classifies half B of a carcass on its own. Databases without the weighing
// module's columns (the setting or half B's typification and quality) read as 0.
int desclassificaBanda(db::Connection& conn, double idLote) {
    try {
        const int usa = conn.scalar("SELECT NVL(MAX(P.UTILIZA_DESCLASSIFICACAO_BANDA), 0) "
                                    "FROM KORVA_PEC.LOTE_ABATE L "
                                    "JOIN KORVA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO "
                                    "JOIN KORVA_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = O.CODIGO_EMPRESA "
                                    "WHERE L.ID_LOTE_ABATE = :L",
                                    {{"L", idLote}})
                            .toInt();
        if (usa != 1) return 0;
        conn.scalar("SELECT COUNT(ID_TIPIFICACAO_GADO_B) + COUNT(ID_QUALIDADE_CARCACA_B) FROM KORVA_PEC.CARCACA_PESAGEM "
                    "WHERE 1 = 0");
        return 1;
    } catch (const db::DatabaseError&) {
        return 0;
    }
}
}  // namespace

Romaneio carrega(db::Connection& conn, double idLote) {
    Romaneio r;
    const bool porBanda = desclassificaBanda(conn, idLote) == 1;
    // Half B's typification and quality: its own when the company classifies it apart, else half A's.
    const QString colunasB = porBanda ? "TB.DESCRICAO, QB.DESCRICAO" : "NULL, NULL";
    const QString juncoesB =
        porBanda ? "LEFT JOIN KORVA_PEC.TIPIFICACAO_GADO TB ON TB.ID_TIPIFICACAO_GADO = C.ID_TIPIFICACAO_GADO_B "
                   "LEFT JOIN KORVA_PEC.QUALIDADE_CARCACA QB ON QB.ID_QUALIDADE_CARCACA = C.ID_QUALIDADE_CARCACA_B "
                 : "";
    const db::ResultSet rs = conn.select(
        "SELECT E.DESCRICAO, CL.DESCRICAO, T.DESCRICAO, Q.DESCRICAO, NVL(C.PESO1, 0), NVL(C.PESO2, 0), " + colunasB +
            " FROM KORVA_PEC.CARCACA_PESAGEM C "
            "LEFT JOIN KORVA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO "
            "LEFT JOIN KORVA_PEC.CLASSIFICACAO_PESAGEM CL ON CL.ID_CLASSIFICACAO_PESAGEM = C.ID_CLASSIFICACAO_PESAGEM "
            "LEFT JOIN KORVA_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = C.ID_TIPIFICACAO_GADO "
            "LEFT JOIN KORVA_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = C.ID_QUALIDADE_CARCACA " +
            juncoesB + "WHERE C.ID_LOTE_ABATE = :L ORDER BY C.ID_CARCACA_PESAGEM",
        {{"L", idLote}});
    // Summary lines in the order of their keys. A head is both halves of one weighing; when half B is
    // classified on its own each half is summed under its own typification and quality as half a head.
    QMap<QString, int> posicao;
    auto soma = [&](const Carcaca& c, const QString& tipificacao, const QString& qualidade, double cabecas,
                    double peso) {
        const QString chave = c.especie + '\x1f' + c.classificacao + '\x1f' + tipificacao + '\x1f' + qualidade;
        if (!posicao.contains(chave)) {
            posicao.insert(chave, int(r.resumo.size()));
            r.resumo << Resumo{c.especie, c.classificacao, tipificacao, qualidade, 0, 0};
        }
        Resumo& s = r.resumo[posicao.value(chave)];
        s.cabecas += cabecas;
        s.peso += peso;
    };
    for (const auto& row : rs.rows) {
        Carcaca c;
        c.sequencia = int(r.carcacas.size()) + 1;
        c.banda1 = banda(2 * c.sequencia - 1);
        c.banda2 = banda(2 * c.sequencia);
        c.especie = row.value(0).toString();
        c.classificacao = row.value(1).toString();
        c.tipificacao = row.value(2).toString();
        c.qualidade = row.value(3).toString();
        c.peso1 = row.value(4).toDouble();
        c.peso2 = row.value(5).toDouble();
        r.carcacas << c;
        r.cabecas += 1;
        r.peso += c.total();
        if (porBanda) {
            const QString tipificacaoB = row.value(6).isNull() ? c.tipificacao : row.value(6).toString();
            const QString qualidadeB = row.value(7).isNull() ? c.qualidade : row.value(7).toString();
            soma(c, c.tipificacao, c.qualidade, 0.5, c.peso1);
            soma(c, tipificacaoB, qualidadeB, 0.5, c.peso2);
        } else {
            soma(c, c.tipificacao, c.qualidade, 1, c.total());
        }
    }
    return r;
}

report::Document documento(db::Connection& conn, double idLote) {
    const Romaneio r = carrega(conn, idLote);
    report::Document doc;
    report::Page* pagina = nullptr;
    double y = 0;
    report::FontSpec normal;
    normal.sizePt = 8;
    report::FontSpec negrito = normal;
    negrito.bold = true;
    const QString usuario = "Usuário: " + UsuarioBanco().trimmed();
    auto linha = [&](const QList<std::pair<double, QString>>& cols, bool b = false) {
        if (!pagina || y > 276) {
            pagina = &doc.addPage(report::PageSetup());
            y = 10;
            pagina->add(report::Item::makeText(QRectF(7, y, 120, 6), "Romaneio de Abate - Lote " +
                                                                           QString::number(qint64(idLote)),
                                               negrito));
            pagina->add(report::Item::makeText(QRectF(140, y, 63, 6), usuario, normal));
            y += 8;
        }
        for (int i = 0; i < cols.size(); ++i) {
            const double fim = i + 1 < cols.size() ? cols[i + 1].first : 203;
            pagina->add(report::Item::makeText(QRectF(cols[i].first, y, fim - cols[i].first - 1, 5), cols[i].second,
                                               b ? negrito : normal));
        }
        y += 5;
    };
    linha({{7, "Seq."}, {20, "Banda A"}, {38, "Banda B"}, {56, "Espécie"}, {86, "Classificação"},
           {116, "Tipificação"}, {140, "Qualidade"}, {162, "Peso A"}, {176, "Peso B"}, {190, "Total"}},
          true);
    for (const Carcaca& c : r.carcacas)
        linha({{7, QString::number(c.sequencia)}, {20, c.banda1}, {38, c.banda2}, {56, c.especie},
               {86, c.classificacao}, {116, c.tipificacao}, {140, c.qualidade}, {162, peso(c.peso1)},
               {176, peso(c.peso2)}, {190, peso(c.total())}});
    linha({{7, "Resumo"}}, true);
    linha({{7, "Espécie"}, {45, "Classificação"}, {85, "Tipificação"}, {115, "Qualidade"}, {145, "Cabeças"},
           {162, "Peso"}, {182, "Média"}},
          true);
    for (const Resumo& s : r.resumo)
        linha({{7, s.especie}, {45, s.classificacao}, {85, s.tipificacao}, {115, s.qualidade},
               {145, kBr.toString(s.cabecas, 'f', s.cabecas == qint64(s.cabecas) ? 0 : 1)}, {162, peso(s.peso)}, {182, peso(s.media())}});
    linha({{7, "Total"}, {145, kBr.toString(r.cabecas, 'f', 0)}, {162, peso(r.peso)},
           {182, peso(r.cabecas > 0 ? r.peso / r.cabecas : 0)}},
          true);
    return doc;
}

}  // namespace romaneio
