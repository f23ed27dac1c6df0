#include "cattle/orders/romaneio_abate.h"

#include <QLocale>
#include <QMap>
#include <QStringList>
#include <cmath>

#include "cattle/orders/portas_pesagem.h"
#include "framework/korva.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/band_report.h"
#include "platform/report/query_pipeline.h"

namespace pesagem {
std::function<QByteArray(const QString&, double, double)> romaneioTextoLote;
QMap<QString, ImprimeRomaneio>& layoutsRomaneio() {
    static QMap<QString, ImprimeRomaneio> layouts;
    return layouts;
}
std::function<void(TF_OrdemCompraDetalhe&)> geraPesagemCarcaca;
std::function<void(TF_OrdemCompraDetalhe&)> reclassificaPesagens;
std::function<void(TF_OrdemCompraDetalhe&, const QString&)> tabelaDesconto;
std::function<void(TF_OrdemCompraDetalhe&)> visualizaBotaoPesagem;
}  // namespace pesagem

namespace romaneio {

namespace {

// "IN (:L0, :L1, ...)" over the lots, bound one by one.
QString listaLotes(const QList<double>& lotes) {
    QStringList nomes;
    for (int i = 0; i < lotes.size(); ++i) nomes << ":L" + QString::number(i);
    return nomes.isEmpty() ? QString("(NULL)") : "(" + nomes.join(", ") + ")";
}
void ligaLotes(db::Query& q, const QList<double>& lotes) {
    for (int i = 0; i < lotes.size(); ++i) q.paramByName("L" + QString::number(i)).setAsFloat(lotes[i]);
}

const char* const kOrdemEspecie =
    "CASE UPPER(E.DESCRICAO) WHEN 'NOVILLOS' THEN 1 WHEN 'TOROS' THEN 2 WHEN 'VAQUILLAS' THEN 3 WHEN 'VACAS' THEN 4 "
    "ELSE 5 END";

// The rancher, property and place of the lot's order, as the headers show them.
const char* const kCabecalho =
    "EN.NOME PECUARISTA, PR.DESCRICAO PROPRIEDADE, NVL(CI.NOME, CI.DESCRICAO) CIDADE, CI.UF, "
    "TO_CHAR(O.DATA_ABATE, 'DD/MM/YYYY') DATA_ABATE, TO_CHAR(L.DATA_FIM, 'HH24:MI') HORA_FIM, "
    "TO_CHAR(L.DATA_INICIO, 'DD/MM/YYYY') DATA_INICIO, TO_CHAR(L.DATA_INICIO, 'HH24:MI') HORA_INICIO, "
    "TO_CHAR(O.DATA_COMPRA, 'DD/MM/YYYY') DATA_COMPRA, IX.DESCRICAO MOEDA, "
    "NVL(PR.DISTANCIA_ASFALTO, 0) + NVL(PR.DISTANCIA_TERRA, 0) || ' Km' DISTANCIA, O.CODIGO_EMPRESA, "
    "O.ID_ORDEM_COMPRA_GADO, NVL(L.NUMERO_LOTE, L.ID_LOTE_ABATE) LOTE, L.ID_LOTE_ABATE, D.DESCRICAO DESTINO, "
    "O.OBSERVACAO ";
const char* const kJuncoes =
    "JOIN KORVA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO "
    "LEFT JOIN KORVA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO "
    "LEFT JOIN KORVA_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL "
    "LEFT JOIN KORVA_FIN.CEP CP ON CP.CEP = PR.CEP "
    "LEFT JOIN KORVA_FIN.CIDADE CI ON CI.ID_CIDADE = NVL(CP.ID_CIDADE, CP.CODIGO_CIDADE) "
    "LEFT JOIN KORVA_FIN.INDICE IX ON IX.CODIGO_INDICE = O.CODIGO_INDICE "
    "LEFT JOIN KORVA_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = O.ID_DESTINO_ABATE ";

// The establishment each plant prints on its list.
QString estabelecimento(int empresa) {
    switch (empresa) {
        case 50:
        case 54:
        case 55:
        case 56:
            return "Establecimiento Nº " + QString::number(empresa);
        default:
            return {};
    }
}

void logotipo(report::Band& b) {
    if (auto logo = LogotipoEmpresa()) b.addImage("imgLogo", 0, 0, 30, 15, *logo);
}

// True when the lot's company classifies half B of a carcass on its own.
bool desclassificaBanda(double idLote) {
    return db::defaultDatabase()
               ->connection()
               .scalar("SELECT NVL(MAX(P.UTILIZA_DESCLASSIFICACAO_BANDA), 0) FROM KORVA_PEC.LOTE_ABATE L "
                       "JOIN KORVA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO "
                       "JOIN KORVA_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = O.CODIGO_EMPRESA WHERE L.ID_LOTE_ABATE = :L",
                       {{"L", idLote}})
               .toInt() == 1;
}

// The lot's summary per species, class, typification and quality. A head is both halves of a weighing;
// where half B is classified on its own, each half counts half a head under its own typification and
// quality (half B without its own takes half A's).
QString sqlResumo(bool porBanda) {
    const QString juncoes =
        "LEFT JOIN KORVA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO "
        "LEFT JOIN KORVA_PEC.CLASSIFICACAO_PESAGEM CL ON CL.ID_CLASSIFICACAO_PESAGEM = C.ID_CLASSIFICACAO_PESAGEM ";
    QString metades;
    if (porBanda)
        metades = "SELECT E.DESCRICAO ESPECIE, CL.DESCRICAO CLASSIFICACAO, T.DESCRICAO TIPIFICACAO, Q.DESCRICAO QUALIDADE, "
                  "0.5 CABECAS, NVL(C.PESO1, 0) PESO FROM KORVA_PEC.CARCACA_PESAGEM C " + juncoes +
                  "LEFT JOIN KORVA_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = C.ID_TIPIFICACAO_GADO "
                  "LEFT JOIN KORVA_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = C.ID_QUALIDADE_CARCACA "
                  "WHERE C.ID_LOTE_ABATE = :ID_LOTE_ABATE UNION ALL "
                  "SELECT E.DESCRICAO, CL.DESCRICAO, T.DESCRICAO, Q.DESCRICAO, 0.5, NVL(C.PESO2, 0) "
                  "FROM KORVA_PEC.CARCACA_PESAGEM C " + juncoes +
                  "LEFT JOIN KORVA_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = NVL(C.ID_TIPIFICACAO_GADO_B, "
                  "C.ID_TIPIFICACAO_GADO) LEFT JOIN KORVA_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = "
                  "NVL(C.ID_QUALIDADE_CARCACA_B, C.ID_QUALIDADE_CARCACA) WHERE C.ID_LOTE_ABATE = :ID_LOTE_ABATE";
    else
        metades = "SELECT E.DESCRICAO ESPECIE, CL.DESCRICAO CLASSIFICACAO, T.DESCRICAO TIPIFICACAO, Q.DESCRICAO QUALIDADE, "
                  "1 CABECAS, NVL(C.PESO1, 0) + NVL(C.PESO2, 0) PESO FROM KORVA_PEC.CARCACA_PESAGEM C " + juncoes +
                  "LEFT JOIN KORVA_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = C.ID_TIPIFICACAO_GADO "
                  "LEFT JOIN KORVA_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = C.ID_QUALIDADE_CARCACA "
                  "WHERE C.ID_LOTE_ABATE = :ID_LOTE_ABATE";
    return "SELECT M.ESPECIE, M.CLASSIFICACAO, M.TIPIFICACAO, M.QUALIDADE, SUM(M.CABECAS) CABECAS, SUM(M.PESO) PESO FROM (" +
           metades +
           ") M GROUP BY M.ESPECIE, M.CLASSIFICACAO, M.TIPIFICACAO, M.QUALIDADE ORDER BY CASE UPPER(M.ESPECIE) WHEN "
           "'NOVILLOS' THEN 1 WHEN 'TOROS' THEN 2 WHEN 'VAQUILLAS' THEN 3 WHEN 'VACAS' THEN 4 ELSE 5 END, M.ESPECIE, M.CLASSIFICACAO, "
           "M.TIPIFICACAO, M.QUALIDADE";
}

}  // namespace

void rodape(report::BandReport& r, const QString& usuario) {
    report::Band& f = r.pageFooter();
    f.height = 6;
    f.addLine("linhaRodape", 0, 0, 197);
    f.addLabel("lblSoftware", 0, 1, 40, 4, "ARDENO Software");
    f.addSysData("sdEmissao", 45, 1, 50, 4, report::SysVar::DateTime, "Emissão: ");
    f.addSysData("sdPagina", 100, 1, 30, 4, report::SysVar::PageNumber, "Pag.: ");
    f.addLabel("lblUsuario", 135, 1, 62, 4, usuario);
}

double arrobas(double peso) {
    const double truncado = std::trunc(peso / 15.0 * 10000.0 + (peso >= 0 ? 1e-7 : -1e-7)) / 10000.0;
    const double escala = truncado * 1000.0;
    return (escala >= 0 ? std::floor(escala + 0.5 + 1e-9) : std::ceil(escala - 0.5 - 1e-9)) / 1000.0;
}

bool temCarcacas(const QList<double>& lotes) {
    if (lotes.isEmpty()) return false;
    db::Query q;
    q.setSql("SELECT COUNT(*) N FROM KORVA_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE IN " + listaLotes(lotes));
    ligaLotes(q, lotes);
    q.open();
    return q.fieldByName("N").asInteger() > 0;
}

report::Document layoutH(const QList<double>& lotes) {
    if (!temCarcacas(lotes)) return {};
    db::Query carcacas;
    carcacas.objectName = "Q_RomaneioAbate";
    carcacas.setSql(QString("SELECT ") + kCabecalho + ", E.DESCRICAO ESPECIE, T.DESCRICAO TIPIFICACAO, "
                    "CL.DESCRICAO CLASSIFICACAO, Q.DESCRICAO QUALIDADE, C.ID_CARCACA_PESAGEM, C.PESO1, C.PESO2, "
                    "CASE WHEN NVL(C.PESO1, 0) + NVL(C.PESO2, 0) > 999.98 THEN 0 ELSE NVL(C.PESO1, 0) + NVL(C.PESO2, 0) END "
                    "PESO_TOTAL, (SELECT COUNT(*) FROM KORVA_PEC.CARCACA_PESAGEM X WHERE X.ID_LOTE_ABATE = C.ID_LOTE_ABATE "
                    "AND X.ID_CARCACA_PESAGEM <= C.ID_CARCACA_PESAGEM) CABECA "
                    "FROM KORVA_PEC.CARCACA_PESAGEM C JOIN KORVA_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = C.ID_LOTE_ABATE " +
                    kJuncoes +
                    "LEFT JOIN KORVA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO "
                    "LEFT JOIN KORVA_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = C.ID_TIPIFICACAO_GADO "
                    "LEFT JOIN KORVA_PEC.CLASSIFICACAO_PESAGEM CL ON CL.ID_CLASSIFICACAO_PESAGEM = C.ID_CLASSIFICACAO_PESAGEM "
                    "LEFT JOIN KORVA_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = C.ID_QUALIDADE_CARCACA "
                    "WHERE C.ID_LOTE_ABATE IN " + listaLotes(lotes) + " ORDER BY L.ID_LOTE_ABATE, C.ID_CARCACA_PESAGEM");
    ligaLotes(carcacas, lotes);
    carcacas.open();
    db::Query resumo;
    resumo.objectName = "Q_ResumoRomaneioAbate";
    db::Query resumo2;
    resumo2.objectName = "Q_ResumoRomaneioAbate2";
    resumo2.setSql(QString("SELECT E.DESCRICAO ESPECIE, COUNT(*) CABECAS, SUM(NVL(C.PESO1, 0) + NVL(C.PESO2, 0)) PESO "
                           "FROM KORVA_PEC.CARCACA_PESAGEM C LEFT JOIN KORVA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO "
                           "WHERE C.ID_LOTE_ABATE = :ID_LOTE_ABATE GROUP BY E.DESCRICAO ORDER BY ") +
                   kOrdemEspecie);

    report::QueryPipeline pipe(&carcacas), pipeResumo(&resumo), pipeResumo2(&resumo2);
    report::BandReport r("rbRelatorioRomaneioAbate");
    r.documentTitle = "Romaneio de Abate";
    r.pipeline = &pipe;
    report::Group& g = r.addGroup("grpLote", "ID_LOTE_ABATE");
    g.newPage = true;
    report::Band& h = g.header;
    h.height = 42;
    logotipo(h);
    h.addLabel("lblTitulo", 35, 0, 120, 6, "Romaneio de Abate").font.bold = true;
    h.addLabel("lblEstabelecimento", 155, 0, 42, 5, "");
    h.beforePrint = [&r](report::Band& b) {
        b.element("lblEstabelecimento").text = estabelecimento(r.value("CODIGO_EMPRESA").toInt());
    };
    h.addDBText("dbLote", 35, 7, 40, 5, "LOTE", "'Lote: '0");
    h.addDBText("dbOrdem", 80, 7, 50, 5, "ID_ORDEM_COMPRA_GADO", "'O. Compra: '0");
    h.addDBText("dbPecuarista", 0, 16, 120, 5, "PECUARISTA");
    h.addDBText("dbPropriedade", 0, 21, 120, 5, "PROPRIEDADE");
    h.addDBText("dbCidade", 120, 21, 77, 5, "CIDADE");
    h.addLabel("lblAbate", 0, 26, 22, 5, "Data Abate:");
    h.addDBText("dbDataAbate", 22, 26, 25, 5, "DATA_ABATE");
    h.addLabel("lblFim", 50, 26, 15, 5, "Fim:");
    h.addDBText("dbHoraFim", 65, 26, 20, 5, "HORA_FIM");
    h.addLabel("lblCompra", 90, 26, 25, 5, "Data Compra:");
    h.addDBText("dbDataCompra", 115, 26, 25, 5, "DATA_COMPRA");
    h.addLabel("lblMoeda", 0, 31, 18, 5, "Moeda:");
    h.addDBText("dbMoeda", 18, 31, 40, 5, "MOEDA");
    h.addLabel("lblDistancia", 90, 31, 20, 5, "Distância:");
    h.addDBText("dbDistancia", 110, 31, 30, 5, "DISTANCIA");
    double x = 0;
    for (auto [t, w] : std::initializer_list<std::pair<const char*, double>>{
             {"Banda", 14}, {"Banda", 14}, {"Espécie", 30}, {"Tipificação", 30}, {"Classificação", 30},
             {"Qualidade", 25}, {"Peso 1", 18}, {"Peso 2", 18}, {"Total", 18}}) {
        h.addLabel(QString("lblCol%1").arg(int(x)), x, 37, w, 5, t).font.bold = true;
        x += w;
    }
    report::Band& d = r.detail();
    d.height = 4.5;
    d.addDBText("dbBanda1", 0, 0, 14, 4.5, "CABECA");
    d.addDBText("dbBanda2", 14, 0, 14, 4.5, "CABECA");
    d.element("dbBanda1").onGetText = [&r](report::Element&, QString& t) {
        t = QString::number(r.value("CABECA").toInt() * 2 - 1).rightJustified(4, '0');
    };
    d.element("dbBanda2").onGetText = [&r](report::Element&, QString& t) {
        t = QString::number(r.value("CABECA").toInt() * 2).rightJustified(4, '0');
    };
    d.addDBText("dbEspecie", 28, 0, 30, 4.5, "ESPECIE");
    d.addDBText("dbTipificacao", 58, 0, 30, 4.5, "TIPIFICACAO");
    d.addDBText("dbClassificacao", 88, 0, 30, 4.5, "CLASSIFICACAO");
    d.addDBText("dbQualidade", 118, 0, 25, 4.5, "QUALIDADE");
    d.addDBText("dbPeso1", 143, 0, 18, 4.5, "PESO1", "#,0.00").align = report::Align::Right;
    d.addDBText("dbPeso2", 161, 0, 18, 4.5, "PESO2", "#,0.00").align = report::Align::Right;
    d.addDBText("dbPesoTotal", 179, 0, 18, 4.5, "PESO_TOTAL", "#,0.00").align = report::Align::Right;
    report::Band& f = g.footer;
    f.height = 12;
    f.addLine("linhaTotal", 0, 0, 197);
    f.addLabel("lblTotalLote", 0, 1, 40, 5, "Total do Lote:").font.bold = true;
    auto& cabecas = f.addSum("sumCabecas", 40, 1, 20, 5, "ID_CARCACA_PESAGEM", "0 'cab.'");
    cabecas.calc = report::Element::Calc::Count;
    cabecas.resetGroup = "grpLote";
    auto& soma = f.addSum("sumPeso", 150, 1, 47, 5, "PESO_TOTAL", "#,0.00 'kg'");
    soma.resetGroup = "grpLote";
    soma.align = report::Align::Right;
    auto& sr = f.addSubReport("srResumo");
    sr.pipeline = &pipeResumo;
    sr.detail().height = 4.5;
    sr.detail().addDBText("dbREspecie", 0, 0, 35, 4.5, "ESPECIE");
    sr.detail().addDBText("dbRClassificacao", 35, 0, 35, 4.5, "CLASSIFICACAO");
    sr.detail().addDBText("dbRTipificacao", 70, 0, 35, 4.5, "TIPIFICACAO");
    sr.detail().addDBText("dbRQualidade", 105, 0, 30, 4.5, "QUALIDADE");
    sr.detail().addDBText("dbRCabecas", 135, 0, 20, 4.5, "CABECAS", "0.#").align = report::Align::Right;
    sr.detail().addDBText("dbRPeso", 155, 0, 42, 4.5, "PESO", "#,0.00").align = report::Align::Right;
    auto& sr2 = f.addSubReport("srResumoEspecie");
    sr2.pipeline = &pipeResumo2;
    sr2.detail().height = 4.5;
    sr2.detail().addDBText("dbR2Especie", 0, 0, 35, 4.5, "ESPECIE").font.bold = true;
    sr2.detail().addDBText("dbR2Cabecas", 135, 0, 20, 4.5, "CABECAS", "0").align = report::Align::Right;
    sr2.detail().addDBText("dbR2Peso", 155, 0, 42, 4.5, "PESO", "#,0.00").align = report::Align::Right;
    // Opening the carcasses of a lot opens both summaries for the same lot.
    f.beforePrint = [&](report::Band&) {
        resumo.close();
        resumo.setSql(sqlResumo(desclassificaBanda(r.value("ID_LOTE_ABATE").toDouble())));
        for (db::Query* q : {&resumo, &resumo2}) {
            q->close();
            q->paramByName("ID_LOTE_ABATE").setValue(r.value("ID_LOTE_ABATE"));
            q->open();
        }
    };
    rodape(r, "Usuário: " + UsuarioBanco());
    return r.run();
}

report::Document layoutM(double idLote) {
    if (!temCarcacas({idLote})) return {};
    db::Query lm;
    lm.objectName = "Q_LayoutM";
    lm.setSql(QString("SELECT ") + kCabecalho + ", E.DESCRICAO ESPECIE, C.ID_ESPECIE_GADO, C.ID_CARCACA_PESAGEM, "
              "C.PESO1, C.PESO2, NVL(C.PESO1, 0) + NVL(C.PESO2, 0) PESO_TOTAL, "
              "(SELECT COUNT(*) FROM KORVA_PEC.CARCACA_PESAGEM X WHERE X.ID_LOTE_ABATE = C.ID_LOTE_ABATE "
              "AND X.ID_CARCACA_PESAGEM <= C.ID_CARCACA_PESAGEM) CABECA, "
              "(SELECT COUNT(*) FROM KORVA_PEC.CARCACA_PESAGEM X WHERE X.ID_LOTE_ABATE = C.ID_LOTE_ABATE) CABECAS_LOTE, "
              "(SELECT MIN(ID_CARCACA_PESAGEM) FROM KORVA_PEC.CARCACA_PESAGEM X WHERE X.ID_LOTE_ABATE = C.ID_LOTE_ABATE) "
              "PRIMEIRA_CABECA, (SELECT MAX(ID_CARCACA_PESAGEM) FROM KORVA_PEC.CARCACA_PESAGEM X WHERE "
              "X.ID_LOTE_ABATE = C.ID_LOTE_ABATE) ULTIMA_CABECA "
              "FROM KORVA_PEC.CARCACA_PESAGEM C JOIN KORVA_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = C.ID_LOTE_ABATE " +
              kJuncoes + "LEFT JOIN KORVA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO "
              "WHERE C.ID_LOTE_ABATE = :ID_LOTE ORDER BY " + kOrdemEspecie + ", C.ID_ESPECIE_GADO, C.ID_CARCACA_PESAGEM");
    lm.paramByName("ID_LOTE").setAsFloat(idLote);
    lm.open();
    // Per species, between the lot's first and last carcass: classification, typification and quality.
    auto resumoEspecie = [](const char* nome, const char* coluna, const char* tabela, const char* chave) {
        auto q = std::make_unique<db::Query>();
        q->objectName = nome;
        q->setSql(QString("SELECT X.DESCRICAO, COUNT(*) CABECAS, SUM(NVL(C.PESO1, 0) + NVL(C.PESO2, 0)) PESO "
                          "FROM KORVA_PEC.CARCACA_PESAGEM C LEFT JOIN ") + tabela + " X ON X." + chave + " = C." + coluna +
                  " WHERE C.ID_LOTE_ABATE = :ID_LOTE AND C.ID_ESPECIE_GADO = :ID_ESPECIE AND C.ID_CARCACA_PESAGEM "
                  "BETWEEN :PRIMEIRA AND :ULTIMA GROUP BY X.DESCRICAO ORDER BY X.DESCRICAO");
        return q;
    };
    auto qClass = resumoEspecie("Q_ClassificacaoM", "ID_CLASSIFICACAO_PESAGEM", "KORVA_PEC.CLASSIFICACAO_PESAGEM",
                                "ID_CLASSIFICACAO_PESAGEM");
    auto qTip = resumoEspecie("Q_TipificacaoM", "ID_TIPIFICACAO_GADO", "KORVA_PEC.TIPIFICACAO_GADO", "ID_TIPIFICACAO_GADO");
    auto qQual = resumoEspecie("Q_QualidadeM", "ID_QUALIDADE_CARCACA", "KORVA_PEC.QUALIDADE_CARCACA", "ID_QUALIDADE_CARCACA");
    // The lot's price lines: general totals, value per animal category, condemned animals.
    db::Query totalGeral;
    totalGeral.objectName = "Q_TotalGeral";
    totalGeral.setSql("SELECT NVL(SUM(NVL(QUANTIDADE_ACERTO, QUANTIDADE)), 0) CABECAS, NVL(SUM(PESO_LIQUIDO), 0) PESO "
                      "FROM KORVA_PEC.LOTE_ABATE_PRECO WHERE ID_LOTE_ABATE = :ID_LOTE AND ID_LOTE_ABATE_PRECO_CONDENACAO IS NULL");
    totalGeral.paramByName("ID_LOTE").setAsFloat(idLote);
    totalGeral.open();
    db::Query categorias;
    categorias.objectName = "Q_ValorCategoria";
    categorias.setSql("SELECT E.DESCRICAO CATEGORIA, NVL(SUM(NVL(P.QUANTIDADE_ACERTO, P.QUANTIDADE)), 0) CABECAS, "
                      "NVL(SUM(P.PESO_LIQUIDO), 0) PESO, ROUND(SUM(NVL(P.PESO_LIQUIDO, 0) * NVL(P.VALOR_UNITARIO, 0) / "
                      "DECODE(NVL(PO.UNIDADE_COMPRA, 'A'), 'K', 1, 15)), 2) VALOR "
                      "FROM KORVA_PEC.LOTE_ABATE_PRECO P JOIN KORVA_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = P.ID_LOTE_ABATE "
                      "JOIN KORVA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO "
                      "LEFT JOIN KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO PO ON PO.CODIGO_EMPRESA = O.CODIGO_EMPRESA "
                      "LEFT JOIN KORVA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = P.ID_ESPECIE_GADO "
                      "WHERE P.ID_LOTE_ABATE = :ID_LOTE AND P.ID_LOTE_ABATE_PRECO_CONDENACAO IS NULL "
                      "GROUP BY E.DESCRICAO ORDER BY E.DESCRICAO");
    categorias.paramByName("ID_LOTE").setAsFloat(idLote);
    categorias.open();
    db::Query condenados;
    condenados.objectName = "Q_Condenados";
    condenados.setSql("SELECT E.DESCRICAO ESPECIE, NVL(P.QUANTIDADE_ACERTO, P.QUANTIDADE) CABECAS, P.PESO_LIQUIDO PESO "
                      "FROM KORVA_PEC.LOTE_ABATE_PRECO P LEFT JOIN KORVA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = P.ID_ESPECIE_GADO "
                      "WHERE P.ID_LOTE_ABATE = :ID_LOTE AND P.ID_LOTE_ABATE_PRECO_CONDENACAO IS NOT NULL "
                      "ORDER BY P.ID_LOTE_ABATE_PRECO");
    condenados.paramByName("ID_LOTE").setAsFloat(idLote);
    condenados.open();

    report::QueryPipeline pipe(&lm), pClass(qClass.get()), pTip(qTip.get()), pQual(qQual.get()), pCat(&categorias),
        pCond(&condenados);
    report::BandReport r("ppLayout_M");
    r.documentTitle = "Romaneio de Abate";
    r.page.paper = report::PaperSize::letter();
    r.pipeline = &pipe;
    report::Band& t = r.title();
    t.height = 36;
    logotipo(t);
    t.addLabel("lblTitulo", 35, 0, 130, 6, "Romaneio de Abate").font.bold = true;
    t.addLabel("lblPecuarista", 35, 7, 25, 5, "Pecuarista:");
    t.addDBText("dbPecuarista", 60, 7, 120, 5, "PECUARISTA");
    t.addLabel("lblPropriedade", 35, 12, 25, 5, "Propriedade:");
    t.addDBText("dbPropriedade", 60, 12, 120, 5, "PROPRIEDADE");
    t.addDBText("dbCidade", 35, 17, 80, 5, "CIDADE");
    t.addDBText("dbUf", 115, 17, 20, 5, "UF");
    t.addDBText("dbLote", 0, 22, 40, 5, "LOTE", "'Lote: '0");
    t.addDBText("dbOrdem", 40, 22, 50, 5, "ID_ORDEM_COMPRA_GADO", "'O. Compra: '0");
    t.addDBText("dbInicio", 90, 22, 30, 5, "DATA_INICIO");
    t.addDBText("dbHora", 120, 22, 15, 5, "HORA_INICIO");
    t.addDBText("dbCabecas", 140, 22, 40, 5, "CABECAS_LOTE", "'Cabeças: '0");
    t.addDBText("dbDestino", 0, 27, 100, 5, "DESTINO");
    t.addDBText("dbObservacao", 0, 31, 197, 5, "OBSERVACAO");
    report::Group& g = r.addGroup("grpEspecie", "ID_ESPECIE_GADO");
    report::Band& gh = g.header;
    gh.height = 6;
    gh.addDBText("dbEspecie", 0, 0, 80, 5, "ESPECIE").font.bold = true;
    for (auto [nome, pipeline] : {std::pair{"srClassificacao", &pClass}, {"srTipificacao", &pTip}, {"srQualidade", &pQual}}) {
        auto& sr = gh.addSubReport(nome);
        sr.pipeline = pipeline;
        sr.detail().height = 4.5;
        sr.detail().addDBText(QString(nome) + "Descricao", 10, 0, 60, 4.5, "DESCRICAO");
        sr.detail().addDBText(QString(nome) + "Cabecas", 70, 0, 20, 4.5, "CABECAS", "0").align = report::Align::Right;
        sr.detail().addDBText(QString(nome) + "Peso", 90, 0, 30, 4.5, "PESO", "#,0.00").align = report::Align::Right;
    }
    gh.beforePrint = [&](report::Band&) {
        for (db::Query* q : {qClass.get(), qTip.get(), qQual.get()}) {
            q->close();
            q->paramByName("ID_LOTE").setAsFloat(idLote);
            q->paramByName("ID_ESPECIE").setValue(r.value("ID_ESPECIE_GADO"));
            q->paramByName("PRIMEIRA").setValue(r.value("PRIMEIRA_CABECA"));
            q->paramByName("ULTIMA").setValue(r.value("ULTIMA_CABECA"));
            q->open();
        }
    };
    report::Band& d = r.detail();
    d.height = 4.5;
    d.addDBText("dbCabeca", 0, 0, 20, 4.5, "CABECA", "0000");
    d.addDBText("dbPeso1", 25, 0, 25, 4.5, "PESO1", "#,0.00").align = report::Align::Right;
    d.addDBText("dbPeso2", 50, 0, 25, 4.5, "PESO2", "#,0.00").align = report::Align::Right;
    d.addDBText("dbTotal", 75, 0, 25, 4.5, "PESO_TOTAL", "#,0.00").align = report::Align::Right;
    auto& arr = d.addDBText("dbArrobas", 100, 0, 25, 4.5, "PESO_TOTAL");
    arr.align = report::Align::Right;
    arr.onGetText = [&r](report::Element&, QString& texto) {
        texto = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(arrobas(r.value("PESO_TOTAL").toDouble()), 'f', 3);
    };
    report::Band& s = r.summary();
    s.height = 16;
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    const double cabecas = totalGeral.fieldByName("CABECAS").asFloat(), peso = totalGeral.fieldByName("PESO").asFloat();
    s.addLabel("lblTotalGeral", 0, 1, 30, 5, "Total Geral:").font.bold = true;
    s.addLabel("lblTotalCabecas", 30, 1, 25, 5, br.toString(cabecas, 'f', 0));
    s.addLabel("lblTotalPeso", 55, 1, 35, 5, br.toString(peso, 'f', 2));
    s.addLabel("lblTotalArrobas", 90, 1, 35, 5, br.toString(arrobas(peso), 'f', 3));
    auto& srCat = s.addSubReport("srCategorias");
    srCat.pipeline = &pCat;
    srCat.detail().height = 4.5;
    srCat.detail().addDBText("dbCategoria", 0, 0, 50, 4.5, "CATEGORIA");
    srCat.detail().addDBText("dbCatCabecas", 50, 0, 20, 4.5, "CABECAS", "0").align = report::Align::Right;
    srCat.detail().addDBText("dbCatPeso", 70, 0, 30, 4.5, "PESO", "#,0.00").align = report::Align::Right;
    srCat.detail().addDBText("dbCatValor", 100, 0, 35, 4.5, "VALOR", "#,0.00").align = report::Align::Right;
    srCat.summary().height = 5;
    srCat.summary().addLabel("lblTotalRomaneio", 0, 0, 50, 5, "Total Romaneio").font.bold = true;
    srCat.summary().addSum("sumRomaneio", 100, 0, 35, 5, "VALOR", "#,0.00").align = report::Align::Right;
    auto& srCond = s.addSubReport("srCondenados");
    srCond.pipeline = &pCond;
    srCond.title().height = 5;
    srCond.title().addLabel("lblCondenados", 0, 0, 50, 5, "Condenados").font.bold = true;
    srCond.detail().height = 4.5;
    srCond.detail().addDBText("dbCondEspecie", 0, 0, 50, 4.5, "ESPECIE");
    srCond.detail().addDBText("dbCondCabecas", 50, 0, 20, 4.5, "CABECAS", "0").align = report::Align::Right;
    srCond.detail().addDBText("dbCondPeso", 70, 0, 30, 4.5, "PESO", "#,0.0").align = report::Align::Right;
    srCond.summary().height = 6;
    srCond.summary().addLine("linhaCondenados", 0, 0, 100);
    srCond.summary().addLabel("lblTotalCondenados", 0, 1, 50, 5, "Total Condenados:").font.bold = true;
    auto& cCab = srCond.summary().addSum("sumCondCabecas", 50, 1, 20, 5, "CABECAS", "0");
    cCab.align = report::Align::Right;
    auto& cPeso = srCond.summary().addSum("sumCondPeso", 70, 1, 30, 5, "PESO", "#,0.0");
    cPeso.align = report::Align::Right;
    // An empty condemned list prints "0" and "0,0" and no separator.
    if (condenados.isEmpty()) {
        srCond.summary().element("linhaCondenados").visible = false;
        cCab.onGetText = [](report::Element&, QString& texto) { texto = "0"; };
        cPeso.onGetText = [](report::Element&, QString& texto) { texto = "0,0"; };
    }
    rodape(r, UsuarioBanco());
    return r.run();
}

}  // namespace romaneio
