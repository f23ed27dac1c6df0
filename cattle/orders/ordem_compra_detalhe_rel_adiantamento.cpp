#include "cattle/orders/consulta_janela.h"
#include "cattle/orders/ordem_compra_detalhe_rel_adiantamento.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "cattle/orders/liberacao_faturamento.h"
#include "cattle/orders/portas_pesagem.h"
#include "cattle/orders/romaneio_abate.h"
#include "framework/korva.h"
#include "framework/preview.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/band_report.h"
#include "platform/report/query_pipeline.h"
#include "platform/report/render.h"
#include "platform/ui/controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

TF_OrdemCompraDetalheRelAdiantamento* F_OrdemCompraDetalheRelAdiantamento = nullptr;

namespace {

db::Connection& base() { return db::defaultDatabase()->connection(); }

const QLocale kBr(QLocale::Portuguese, QLocale::Brazil);
QString valor(double v, int casas = 2) { return kBr.toString(v, 'f', casas); }

const char* const kFiltroLotes =
    "L.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND (:FILTRA_LOTE_ABATE = 0 OR L.ID_LOTE_ABATE IN "
    "(SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)) ";
const char* const kFiltroPrecos =
    "AND (:GRAXARIA = 1 OR NVL(T.GRAXARIA, 0) = 0) AND NVL(P.QUANTIDADE, 0) > 0 "
    "AND NVL(P.TIPO_PESO, 'M') = DECODE(NVL(O.PESO_MORTO, 1), 1, 'M', 'V') ";
const char* const kOrdemEspecie =
    "CASE UPPER(E.DESCRICAO) WHEN 'NOVILLOS' THEN 1 WHEN 'TOROS' THEN 2 WHEN 'VAQUILLAS' THEN 3 WHEN 'VACAS' THEN 4 "
    "ELSE 5 END";
const char* const kJuncoesPreco =
    "FROM KORVA_PEC.LOTE_ABATE_PRECO P JOIN KORVA_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = P.ID_LOTE_ABATE "
    "JOIN KORVA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO "
    "LEFT JOIN KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO PO ON PO.CODIGO_EMPRESA = O.CODIGO_EMPRESA "
    "LEFT JOIN KORVA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = P.ID_ESPECIE_GADO "
    "LEFT JOIN KORVA_PEC.CLASSIFICACAO_PESAGEM CL ON CL.ID_CLASSIFICACAO_PESAGEM = P.ID_CLASSIFICACAO_PESAGEM "
    "LEFT JOIN KORVA_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = P.ID_TIPIFICACAO_GADO "
    "LEFT JOIN KORVA_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = P.ID_QUALIDADE_CARCACA ";

// Lines of report B (and C): one per lot price, labelled by lot (and sequence unless one receipt).
QString sqlRelatorioB(bool contrato) {
    return QString(
               "SELECT L.ID_LOTE_ABATE, CASE WHEN :IMPRIME_RECIBO_UNICO = 1 THEN TO_CHAR(NVL(L.NUMERO_LOTE, L.ID_LOTE_ABATE)) "
               "ELSE NVL(L.NUMERO_LOTE, L.ID_LOTE_ABATE) || ' / ' || NVL(L.SEQUENCIA, 0) END LOTE, E.DESCRICAO ESPECIE, "
               "CL.DESCRICAO IDADE, T.DESCRICAO TIPIFICACAO, Q.DESCRICAO QUALIDADE, NVL(P.QUANTIDADE_ACERTO, P.QUANTIDADE) QUANTIDADE, "
               "NVL(P.PESO_LIQUIDO, 0) PESO_LIQUIDO, ROUND(NVL(P.PESO_LIQUIDO, 0) / 15, 2) ARROBAS, "
               "CASE WHEN NVL(P.QUANTIDADE_ACERTO, P.QUANTIDADE) > 0 THEN ROUND(ROUND(NVL(P.PESO_LIQUIDO, 0) / 15, 2) / "
               "NVL(P.QUANTIDADE_ACERTO, P.QUANTIDADE), 2) ELSE 0 END ARROBA_MEDIA, NVL(P.VALOR_UNITARIO, 0) VALOR_UNITARIO, "
               "ROUND(ROUND(NVL(P.PESO_LIQUIDO, 0) / 15, 2) * NVL(P.VALOR_UNITARIO, 0), 4) VALOR, "
               "NVL(P.VALOR_UNITARIO_ORIGINAL, 0) VALOR_BASE, NVL(P.VALOR_BONUS_DESCONTO, 0) VALOR_BONUS_DESCONTO, "
               "NVL(P.ACRESCIMO_HABILITACAO, 0) ACRESCIMO_HABILITACAO, "
               "NVL((SELECT MAX(A.ALIQUOTA_FUNRURAL) FROM KORVA_PEC.ACERTO_LOTE AL, KORVA_PEC.ACERTO A WHERE "
               "AL.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND A.ID_ACERTO = AL.ID_ACERTO AND NVL(A.CANCELADO, 0) = 0), "
               ":ALIQUOTA_FUNRURAL) ALIQUOTA_LOTE ") +
           kJuncoesPreco + "WHERE " + kFiltroLotes + kFiltroPrecos + (contrato ? "AND NVL(O.ID_CONTRATO_MP, 0) > 0 " : "") +
           "ORDER BY 2, " + kOrdemEspecie + ", P.ID_LOTE_ABATE_PRECO";
}

// Lines of report A: one per species, classification, typification and price.
QString sqlRelatorioA() {
    return QString("SELECT E.DESCRICAO ESPECIE, CL.DESCRICAO CLASSIFICACAO, T.DESCRICAO TIPIFICACAO, "
                   "SUM(NVL(P.QUANTIDADE_ACERTO, P.QUANTIDADE)) QUANTIDADE, SUM(NVL(P.PESO_LIQUIDO, 0)) PESO_LIQUIDO, "
                   "NVL(P.VALOR_UNITARIO, 0) VALOR_UNITARIO, ROUND(SUM(NVL(P.PESO_LIQUIDO, 0)) * NVL(P.VALOR_UNITARIO, 0) / "
                   "DECODE(NVL(MAX(PO.UNIDADE_COMPRA), 'A'), 'A', 15, '@', 15, 1), 2) VALOR_TOTAL, "
                   "CASE WHEN MAX(NVL(O.FUNRURAL_LIVRE, 0)) = 1 THEN 0 ELSE ROUND(ROUND(SUM(NVL(P.PESO_LIQUIDO, 0)) * "
                   "NVL(P.VALOR_UNITARIO, 0) / DECODE(NVL(MAX(PO.UNIDADE_COMPRA), 'A'), 'A', 15, '@', 15, 1), 2) * "
                   ":ALIQUOTA_FUNRURAL / 100, 2) END VALOR_FUNRURAL, MIN(") +
           kOrdemEspecie + ") ORDEM_ESPECIE " + kJuncoesPreco + "WHERE " + kFiltroLotes + kFiltroPrecos +
           "GROUP BY E.DESCRICAO, CL.DESCRICAO, T.DESCRICAO, NVL(P.VALOR_UNITARIO, 0) "
           "ORDER BY 9, E.DESCRICAO, CL.DESCRICAO, T.DESCRICAO";
}

// The settlements (not cancelled) of the chosen lots, each once.
const char* const kAcertosLotes =
    "FROM KORVA_PEC.ACERTO A WHERE NVL(A.CANCELADO, 0) = 0 AND A.ID_ACERTO IN (SELECT AL.ID_ACERTO FROM "
    "KORVA_PEC.ACERTO_LOTE AL, KORVA_PEC.LOTE_ABATE L WHERE AL.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND ";

}  // namespace

struct TF_OrdemCompraDetalheRelAdiantamento::Dados {
    db::ResultSet cabecalho;
    QVariant v(const char* coluna) const {
        const int i = cabecalho.columnIndex(coluna);
        return i >= 0 && !cabecalho.rows.isEmpty() ? cabecalho.rows[0].value(i) : QVariant();
    }
    std::unique_ptr<db::Query> relatorio;
    QString nomeRelatorio;  // "ppRelatorioA", "ppRelatorioB", "ppRelatorioContrato" or ""
};

TF_OrdemCompraDetalheRelAdiantamento::TF_OrdemCompraDetalheRelAdiantamento(QWidget* owner)
    : TF_Print_Form5(owner, "F_OrdemCompraDetalheRelAdiantamento"), dados_(std::make_unique<Dados>()) {
    setCaption("Relatório de Acerto");
    resize(420, 300);
    B_Envia->setVisible(true);
    B_Envia->onClick = [this](QObject*) { B_EnviaClick(); };
    edtValorAdiantamento = new ui::NumericEdit(this, "edtValorAdiantamento");
    edtValorAdiantamento->setToolTip("Informe o Valor do Adiantamento");
    ckbInformaValorAdiantamento = new ui::CheckBox(this, "ckbInformaValorAdiantamento", "Valor do Adiantamento");
    chkRomaneioDoAbate = new ui::CheckBox(this, "chkRomaneioDoAbate", "Enviar o Romaneio do Abate por e-mail");
    ckbImprimirGraxaria = new ui::CheckBox(this, "ckbImprimirGraxaria", "Imprimir Graxaria");
    ckbImprimirContasBancarias =
        new ui::CheckBox(this, "ckbImprimirContasBancarias", "Imprimir Contas Bancárias do Pecuarista no Cabeçalho");
    auto* corpo = static_cast<QVBoxLayout*>(layout());
    for (QWidget* w : std::initializer_list<QWidget*>{ckbInformaValorAdiantamento, edtValorAdiantamento, chkRomaneioDoAbate,
                                                      ckbImprimirGraxaria, ckbImprimirContasBancarias})
        corpo->insertWidget(corpo->count() - 1, w);
    ckbInformaValorAdiantamento->onClick = [this](QObject*) { ckbInformaValorAdiantamentoClick(); };
    edtValorAdiantamento->onChange = [this](QObject*) { edtValorAdiantamentoChange(); };

    Q_Parametros = consultaDaJanela(this, "Q_Parametros",
                            "SELECT PA.CODIGO_EMPRESA, PA.DESCRICAO_FUNRURAL, NVL(PA.IMPRIME_INSS, 0) IMPRIME_INSS, "
                            "NVL(PA.IMPR_FRETE_COMISS_DESPESA_GTA, 0) IMPR_FRETE_COMISS_DESPESA_GTA, PA.DESCRICAO_CAMPO_FUNDEPEC, "
                            "PA.DESCRICAO_CAMPO_FUNDEINFRA, PA.LAYOUT_ACERTO, NVL(PA.DIGITA_FUNRURAL_ORDEM_COMPRA, 0) "
                            "DIGITA_FUNRURAL_ORDEM_COMPRA FROM KORVA_PEC.PARAMETROS PA, KORVA_PEC.ORDEM_COMPRA_GADO O "
                            "WHERE O.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND PA.CODIGO_EMPRESA = O.CODIGO_EMPRESA");
    Q_Parametro_Compra = consultaDaJanela(this, "Q_Parametro_Compra",
                                  "SELECT NVL(CONTA_BANCARIA_FAVORECIDO, 0) CONTA_BANCARIA_FAVORECIDO, NVL(PROGRAMA_BONUS, 0) "
                                  "PROGRAMA_BONUS, NVL(UNIDADE_COMPRA, 'A') UNIDADE_COMPRA "
                                  "FROM KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    Q_Adiantamento = consultaDaJanela(this, "Q_Adiantamento",
                              "SELECT SUM(VALOR_ADIANTAMENTO) VALOR_ADIANTAMENTO FROM KORVA_PEC.ACERTO "
                              "WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND NVL(CANCELADO, 0) = 0");
    Q_ParametrosEmail = consultaDaJanela(this, "Q_ParametrosEmail",
                                 "SELECT P.REMETENTE_DEFAULT EMAIL_REMETENTE, T.ASSUNTO, P.DESCRICAO NOME, T.MENSAGEM, "
                                 "P.ID_PROCESSO_NOTIFICACAO FROM KORVA.PROCESSO_NOTIFICACAO P LEFT JOIN KORVA.AUTO_TEXTO T "
                                 "ON T.ID_PROCESSO_NOTIFICACAO = P.ID_PROCESSO_NOTIFICACAO WHERE P.ID_PROCESSO_NOTIFICACAO = 8");
    onShow = [this](ui::Form&) { FormShow(); };
    finishCreate();
}

TF_OrdemCompraDetalheRelAdiantamento::~TF_OrdemCompraDetalheRelAdiantamento() {
    if (F_OrdemCompraDetalheRelAdiantamento == this) F_OrdemCompraDetalheRelAdiantamento = nullptr;
    runDestroy();
    // registerDataSet only lists the window's queries: they are its own to free.
    for (db::Query* q : {Q_Parametros, Q_Parametro_Compra, Q_Adiantamento, Q_ParametrosEmail}) delete q;
}

void TF_OrdemCompraDetalheRelAdiantamento::FormShow() {
    TF_Print_Form5::FormShow();
    ckbInformaValorAdiantamento->setChecked(true);
    ckbImprimirGraxaria->setChecked(true);
    ckbImprimirGraxaria->setEnabled(false);
    edtValorAdiantamento->setReadOnly(true);
    edtValorAdiantamento->setColor(palette().color(QPalette::Button));
    Q_Adiantamento->close();
    Q_Adiantamento->paramByName("ID_ORDEM_COMPRA_GADO").setAsFloat(vORDEM_COMPRA);
    Q_Adiantamento->open();
    if (!Q_Adiantamento->isEmpty()) edtValorAdiantamento->setValue(Q_Adiantamento->fieldByName("VALOR_ADIANTAMENTO").asFloat());
    vVALOR_ADIANTAMENTO = edtValorAdiantamento->value();
    nomeArquivoRomaneio.clear();
    nomeArquivoRomaneioLotes.clear();
}

void TF_OrdemCompraDetalheRelAdiantamento::somenteEmail() {
    B_Visualiza->setVisible(false);
    B_Imprime->setVisible(false);
    ckbInformaValorAdiantamento->setVisible(false);
    edtValorAdiantamento->setVisible(false);
    auto* corpo = static_cast<QVBoxLayout*>(layout());
    corpo->removeWidget(chkRomaneioDoAbate);
    corpo->insertWidget(1, chkRomaneioDoAbate);
    vINFORMA_ADTO = 0;
    vFILTRA_LOTE_ABATE = 0;
}

void TF_OrdemCompraDetalheRelAdiantamento::ckbInformaValorAdiantamentoClick() {
    edtValorAdiantamento->setReadOnly(true);
    edtValorAdiantamento->setColor(palette().color(QPalette::Button));
    if (ckbInformaValorAdiantamento->isChecked()) {
        Q_Adiantamento->close();
        Q_Adiantamento->paramByName("ID_ORDEM_COMPRA_GADO").setAsFloat(vORDEM_COMPRA);
        Q_Adiantamento->open();
        edtValorAdiantamento->setValue(Q_Adiantamento->fieldByName("VALOR_ADIANTAMENTO").asFloat());
        vINFORMA_ADTO = 1;
    } else {
        edtValorAdiantamento->setValue(0);
        vINFORMA_ADTO = 0;
    }
    edtValorAdiantamentoChange();
}

void TF_OrdemCompraDetalheRelAdiantamento::edtValorAdiantamentoChange() { vVALOR_ADIANTAMENTO = edtValorAdiantamento->value(); }

QString TF_OrdemCompraDetalheRelAdiantamento::layoutAcerto() const {
    return Q_Parametros->active() && !Q_Parametros->isEmpty() ? Q_Parametros->fieldByName("LAYOUT_ACERTO").asString().trimmed().toUpper()
                                                               : QString();
}

QList<double> TF_OrdemCompraDetalheRelAdiantamento::lotesEscolhidos() const {
    QList<double> lotes;
    const db::ResultSet rs =
        vFILTRA_LOTE_ABATE == 1
            ? base().select("SELECT DISTINCT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1 ORDER BY NUMERO")
            : base().select("SELECT ID_LOTE_ABATE FROM KORVA_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = :O ORDER BY ID_LOTE_ABATE",
                            {{"O", vORDEM_COMPRA}});
    for (const auto& r : rs.rows) lotes << r.value(0).toDouble();
    return lotes;
}

void TF_OrdemCompraDetalheRelAdiantamento::abrirRelatorioAcerto(double ordem, double adiantamento, double filtraLote,
                                                                double informaAdto, double reciboUnico, double graxaria) {
    Q_Parametros->close();
    Q_Parametros->paramByName("ID_ORDEM_COMPRA_GADO").setAsFloat(ordem);
    Q_Parametros->open();
    Q_Parametro_Compra->close();
    Q_Parametro_Compra->paramByName("CODIGO_EMPRESA").setValue(Q_Parametros->fieldByName("CODIGO_EMPRESA").value());
    Q_Parametro_Compra->open();
    // The order, its rancher and company as every layout and the e-mail read them.
    dados_->cabecalho = base().select(
        "SELECT O.ID_ORDEM_COMPRA_GADO, TO_CHAR(O.DATA_ABATE, 'DD/MM/YYYY') DATA_ABATE, NVL(EMP.NOME_FANTASIA, EMP.RAZAO_SOCIAL) "
        "NOME_FANTASIA_EMPRESA, EMP.RAZAO_SOCIAL, EMP.CIDADE CIDADE_EMPRESA, EMP.UF UF_EMPRESA, EMP.E_MAIL_COMPRADOR, "
        "P.NOME PECUARISTA, P.ID_ENTIDADE ID_PECUARISTA, AS_.NOME ASSESSOR, PR.DESCRICAO PROPRIEDADE, "
        "NVL(CI.NOME, CI.DESCRICAO) CIDADE, CI.UF ESTADO, IX.DESCRICAO MOEDA, NVL(O.FUNRURAL_LIVRE, 0) FUNRURAL_LIVRE, "
        "(SELECT TO_CHAR(MIN(L.DATA_INICIO), 'DD/MM/YYYY HH24:MI:SS') FROM KORVA_PEC.LOTE_ABATE L WHERE "
        "L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO) DATA_INICIO, "
        "NVL(P.E_MAIL, ' ') || ';' || NVL((SELECT WM_CONCAT(M.EMAIL) FROM KORVA_VEN.ENTIDADE_EMAIL M WHERE "
        "M.ID_ENTIDADE = P.ID_ENTIDADE AND NVL(M.TIPO_MAIL, 'PE') = 'PE'), ' ') E_MAIL_PECUARISTA "
        "FROM KORVA_PEC.ORDEM_COMPRA_GADO O JOIN KORVA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = O.CODIGO_EMPRESA "
        "LEFT JOIN KORVA_VEN.ENTIDADE P ON P.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO "
        "LEFT JOIN KORVA_VEN.ENTIDADE AS_ ON AS_.ID_ENTIDADE = O.ID_ENTIDADE_ACESSOR "
        "LEFT JOIN KORVA_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL "
        "LEFT JOIN KORVA_FIN.CEP CP ON CP.CEP = PR.CEP LEFT JOIN KORVA_FIN.CIDADE CI ON CI.ID_CIDADE = NVL(CP.ID_CIDADE, CP.CODIGO_CIDADE) "
        "LEFT JOIN KORVA_FIN.INDICE IX ON IX.CODIGO_INDICE = O.CODIGO_INDICE WHERE O.ID_ORDEM_COMPRA_GADO = :O",
        {{"O", ordem}});
    dados_->relatorio.reset();
    dados_->nomeRelatorio.clear();
    const QString layout = layoutAcerto();
    auto abre = [&](const QString& sql, const QString& nome, double filtro) {
        auto q = std::make_unique<db::Query>(db::defaultDatabase());
        q->objectName = nome == "ppRelatorioA" ? "Q_RelatorioA" : nome == "ppRelatorioB" ? "Q_RelatorioB" : "Q_RelatorioContrato";
        q->setSql(sql);
        q->paramByName("ID_ORDEM_COMPRA_GADO").setAsFloat(ordem);
        q->paramByName("FILTRA_LOTE_ABATE").setAsFloat(filtro);
        q->paramByName("GRAXARIA").setAsFloat(graxaria);
        q->paramByName("ALIQUOTA_FUNRURAL").setAsFloat(nome == "ppRelatorioA" ? aliquotaFunrural : aliquotaFunruralRotulo);
        if (q->params().find("IMPRIME_RECIBO_UNICO")) q->paramByName("IMPRIME_RECIBO_UNICO").setAsFloat(reciboUnico);
        q->open();
        dados_->relatorio = std::move(q);
        dados_->nomeRelatorio = nome;
    };
    if (vPOSSUI_CONTRATO)
        abre(sqlRelatorioB(true), "ppRelatorioContrato", layout == "C" ? 0 : filtraLote);
    else if (layout == "B" || layout == "C")
        abre(sqlRelatorioB(false), "ppRelatorioB", filtraLote);
    else if (layout == "A")
        abre(sqlRelatorioA(), "ppRelatorioA", filtraLote);
    vVALOR_ADIANTAMENTO = adiantamento;
    vINFORMA_ADTO = informaAdto;
}

QString TF_OrdemCompraDetalheRelAdiantamento::relatorioEscolhido() const { return dados_->nomeRelatorio; }

// A layout other than A, B or C selects no report: the user is told instead of getting nothing.
bool TF_OrdemCompraDetalheRelAdiantamento::layoutConfigurado() const {
    if (!relatorioEscolhido().isEmpty()) return true;
    ui::showMessage("O layout do relatório de acerto da empresa não está configurado (Parâmetros: Layout Acerto A, B ou C).",
                    ui::MessageKind::Warning, "Atenção");
    return false;
}

namespace {

// Values of the settlements of the chosen lots that the reports deduct or add.
struct Deducoes {
    double adiantamento = 0, despesas = 0, irrf = 0, csll = 0, bonus = 0, fundepec = 0, fundesa = 0, fundeinfra = 0, tfsa = 0;
};

Deducoes deducoes(double ordem, double filtraLote, double informaAdto, double adiantamentoInformado, bool bonus) {
    Deducoes d;
    const QString filtro = QString(kAcertosLotes) + kFiltroLotes + ")";
    const std::initializer_list<std::pair<QString, QVariant>> p = {{"ID_ORDEM_COMPRA_GADO", ordem},
                                                                   {"FILTRA_LOTE_ABATE", filtraLote}};
    const db::ResultSet rs = base().select(
        "SELECT NVL(SUM(A.VALOR_DESPESAS), 0), NVL(SUM(A.VALOR_FUNDEPEC), 0), NVL(SUM(A.VALOR_FUNDESA), 0), "
        "NVL(SUM(A.VALOR_FUNDEINFRA), 0), NVL(SUM(NVL(A.VALOR_BONUS_FIDELIDADE, 0) + NVL(A.VALOR_BONUS_QUALIDADE, 0)), 0) " +
            filtro,
        p);
    if (!rs.rows.isEmpty()) {
        d.despesas = rs.rows[0][0].toDouble();
        d.fundepec = rs.rows[0][1].toDouble();
        d.fundesa = rs.rows[0][2].toDouble();
        d.fundeinfra = rs.rows[0][3].toDouble();
        if (bonus) d.bonus = rs.rows[0][4].toDouble();
    }
    const db::ResultSet t = base().select(
        "SELECT NVL(SUM(CASE WHEN TE.TIPO_IMPOSTO = 5 THEN TE.VALOR_CREDITADO END), 0), "
        "NVL(SUM(CASE WHEN TE.TIPO_IMPOSTO = 11 THEN TE.VALOR_CREDITADO END), 0) FROM KORVA_MAT.TRIBUTACAO_ENTRADA TE "
        "WHERE TE.SEQUENCIAL_NOTA_ENTRADA IN (SELECT NF.SEQUENCIAL_NOTA_ENTRADA FROM KORVA_PEC.ACERTO_NOTA_FISCAL NF WHERE "
        "NF.ID_ACERTO IN (SELECT A.ID_ACERTO " +
            filtro + "))",
        p);
    if (!t.rows.isEmpty()) {
        d.irrf = t.rows[0][0].toDouble();
        d.csll = t.rows[0][1].toDouble();
    }
    // The TFSA discounted on the settlements' incoming notes.
    d.tfsa = base()
                 .scalar("SELECT NVL(SUM(NE.DESCONTO_TFSA), 0) FROM KORVA_MAT.NOTA_ENTRADA NE WHERE NE.SEQUENCIAL_NOTA_ENTRADA IN "
                         "(SELECT NF.SEQUENCIAL_NOTA_ENTRADA FROM KORVA_PEC.ACERTO_NOTA_FISCAL NF WHERE NF.ID_ACERTO IN (SELECT "
                         "A.ID_ACERTO " +
                             filtro + "))",
                         p)
                 .toDouble();
    d.adiantamento = informaAdto == 1
                         ? adiantamentoInformado
                         : base()
                               .scalar("SELECT NVL(SUM(VALOR_ADIANTAMENTO), 0) FROM KORVA_PEC.ACERTO WHERE "
                                       "ID_ORDEM_COMPRA_GADO = :O AND NVL(CANCELADO, 0) = 0",
                                       {{"O", ordem}})
                               .toDouble();
    return d;
}

QString rotuloFundepec(const QString& descricao, double fundesa) {
    return fundesa > 0 ? QString("Fundesa") : (descricao.isEmpty() ? QString("Fundepec") : descricao);
}

// Label-value lines of a summary.
void linhas(report::Band& b, double y, const QList<std::pair<QString, QString>>& pares) {
    for (const auto& [rotulo, texto] : pares) {
        if (rotulo.isEmpty()) continue;
        b.addLabel("lbl" + QString::number(int(y * 10)), 110, y, 50, 5, rotulo);
        b.addLabel("val" + QString::number(int(y * 10)), 160, y, 37, 5, texto).align = report::Align::Right;
        y += 5;
    }
    b.height = std::max(b.height, y + 1);
}

// The carcasses of the chosen lots (or of one lot) by age class or by quality: heads, net weight, share,
// average weight and average arroba.
QString sqlResumoCarcacas(const char* grupo, const char* juncao, const char* filtroLote) {
    return QString("SELECT NVL(X.DESCRICAO, 'Não Informado') DESCRICAO, COUNT(*) CABECAS, SUM(NVL(C.PESO1, 0) + NVL(C.PESO2, 0)) "
                   "PESO_LIQUIDO, ROUND(SUM(NVL(C.PESO1, 0) + NVL(C.PESO2, 0)) * 100 / NULLIF((SELECT SUM(NVL(C2.PESO1, 0) + "
                   "NVL(C2.PESO2, 0)) FROM KORVA_PEC.CARCACA_PESAGEM C2 JOIN KORVA_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = "
                   "C2.ID_LOTE_ABATE WHERE %3), 0), 2) PERCENTUAL, ROUND(SUM(NVL(C.PESO1, 0) + NVL(C.PESO2, 0)) / COUNT(*), 2) "
                   "PESO_MEDIO, ROUND(SUM(NVL(C.PESO1, 0) + NVL(C.PESO2, 0)) / 15 / COUNT(*), 2) ARROBA_MEDIA "
                   "FROM KORVA_PEC.CARCACA_PESAGEM C JOIN KORVA_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = C.ID_LOTE_ABATE "
                   "LEFT JOIN %2 X ON X.%1 = C.%1 WHERE %3 GROUP BY X.DESCRICAO ORDER BY 1")
        .arg(grupo, juncao, filtroLote);
}

// A small table of label columns under a bold title, printed from `pipe` inside `banda`.
report::BandReport& quadro(report::Band& banda, const QString& nome, const QString& titulo, report::QueryPipeline& pipe,
                   const QList<std::tuple<QString, QString, double, QString>>& colunas) {
    auto& sr = banda.addSubReport(nome);
    sr.pipeline = &pipe;
    sr.printIfEmpty = false;
    sr.title().height = 10;
    sr.title().addLabel(nome + "Titulo", 0, 0, 120, 5, titulo).font.bold = true;
    sr.detail().height = 4.5;
    double x = 0;
    for (const auto& [campo, rotulo, largura, formato] : colunas) {
        auto& t = sr.title().addLabel(nome + "Rot" + campo, x, 5, largura, 5, rotulo);
        auto& e = sr.detail().addDBText(nome + campo, x, 0, largura, 4.5, campo, formato);
        if (!formato.isEmpty()) t.align = e.align = report::Align::Right;
        x += largura;
    }
    return sr;
}

}  // namespace

report::Document TF_OrdemCompraDetalheRelAdiantamento::documento() {
    db::Query* q = dados_->relatorio.get();
    if (!q) return {};
    const Dados& d = *dados_;
    const bool bonusPrograma = Q_Parametro_Compra->fieldByName("PROGRAMA_BONUS").asInteger() == 1;
    const Deducoes ded = deducoes(vORDEM_COMPRA, vFILTRA_LOTE_ABATE, vINFORMA_ADTO, vVALOR_ADIANTAMENTO, bonusPrograma);
    const QString descFunrural = Q_Parametros->fieldByName("DESCRICAO_FUNRURAL").asString().isEmpty()
                                     ? QString("Funrural")
                                     : Q_Parametros->fieldByName("DESCRICAO_FUNRURAL").asString();
    const QString descFundeinfra = Q_Parametros->fieldByName("DESCRICAO_CAMPO_FUNDEINFRA").asString().isEmpty()
                                       ? QString("Fundeinfra")
                                       : Q_Parametros->fieldByName("DESCRICAO_CAMPO_FUNDEINFRA").asString();
    const QString descFundepec = Q_Parametros->fieldByName("DESCRICAO_CAMPO_FUNDEPEC").asString();
    const bool imprimeInss = Q_Parametros->fieldByName("IMPRIME_INSS").asInteger() == 1;

    report::QueryPipeline pipe(q);
    // Sub-report data: foetus weighings, and the carcasses by age class and by quality.
    const QString fetos = "SELECT F.SEQUENCIA_ABATE, NVL(F.PESO_BRUTO, 0) - NVL(F.TARA, 0) PESO, NVL(F.TARA, 0) TARA, "
                          "NVL(F.PESO_BRUTO, 0) PESO_BRUTO FROM KORVA_PEC.PESAGEM_FETO F JOIN KORVA_PEC.LOTE_ABATE L ON "
                          "L.ID_LOTE_ABATE = F.ID_LOTE_ABATE WHERE %1 AND NVL(F.ESTORNADO, 0) = 0 ORDER BY L.ID_LOTE_ABATE, "
                          "F.SEQUENCIA_ABATE";
    auto consultaResumo = [&](const char* nome, const QString& sql) {
        auto c = std::make_unique<db::Query>(db::defaultDatabase());
        c->objectName = nome;
        c->setSql(sql);
        if (c->params().find("ID_ORDEM_COMPRA_GADO")) c->paramByName("ID_ORDEM_COMPRA_GADO").setAsFloat(vORDEM_COMPRA);
        if (c->params().find("FILTRA_LOTE_ABATE")) c->paramByName("FILTRA_LOTE_ABATE").setAsFloat(vFILTRA_LOTE_ABATE);
        return c;
    };
    const QList<std::tuple<QString, QString, double, QString>> colunasFeto = {
        {"SEQUENCIA_ABATE", "Sequência", 25, "0"}, {"PESO", "Peso", 30, "#,0.000"}, {"TARA", "Tara", 30, "#,0.000"},
        {"PESO_BRUTO", "Peso Bruto", 30, "#,0.000"}};
    const QList<std::tuple<QString, QString, double, QString>> colunasResumo = {
        {"DESCRICAO", "", 60, ""},           {"CABECAS", "Cabeças", 20, "0"},         {"PESO_LIQUIDO", "Peso Líquido", 30, "#,0.00"},
        {"PERCENTUAL", "%", 20, "#,0.00"},   {"PESO_MEDIO", "Peso Médio", 30, "#,0.00"}, {"ARROBA_MEDIA", "@ Média", 25, "#,0.00"}};
    std::unique_ptr<db::Query> qFeto, qQualidade, qIdade;
    report::QueryPipeline pipeFeto, pipeQualidade, pipeIdade;
    report::BandReport r(d.nomeRelatorio);
    r.documentTitle = "Relatório de Acerto";
    r.pipeline = &pipe;
    report::Band& h = r.pageHeader();
    h.height = 34;
    if (auto logo = LogotipoEmpresa()) h.addImage("imgLogo", 0, 0, 30, 15, *logo);
    h.addLabel("lblEmpresa", 35, 0, 160, 6, d.v("RAZAO_SOCIAL").toString()).font.bold = true;
    h.addLabel("lblTitulo", 35, 6, 160, 6, d.nomeRelatorio == "ppRelatorioContrato" ? "Acerto - Contrato" : "Relatório de Acerto")
        .font.bold = true;
    h.addLabel("lblOrdem", 0, 16, 60, 5, "Ordem de Compra: " + QString::number(qint64(vORDEM_COMPRA)));
    h.addLabel("lblPecuarista", 60, 16, 137, 5, "Pecuarista: " + d.v("PECUARISTA").toString());
    h.addLabel("lblPropriedade", 0, 21, 120, 5, "Propriedade: " + d.v("PROPRIEDADE").toString());
    h.addLabel("lblCidade", 120, 21, 77, 5, d.v("CIDADE").toString() + " - " + d.v("ESTADO").toString());
    h.addLabel("lblData", 0, 26, 60, 5, "Data Abate: " + d.v("DATA_ABATE").toString());
    const QString usuario = UsuarioBanco();
    // The rancher's bank accounts in the header, when asked.
    std::unique_ptr<db::Query> contas;
    report::QueryPipeline pipeContas;
    auto listaContas = [&](report::Band& banda, const char* nome, const QString& sql) {
        contas = std::make_unique<db::Query>(db::defaultDatabase());
        contas->objectName = nome;
        contas->setSql(sql);
        if (contas->params().find("ID_PECUARISTA")) contas->paramByName("ID_PECUARISTA").setValue(d.v("ID_PECUARISTA"));
        if (contas->params().find("ID_ORDEM")) contas->paramByName("ID_ORDEM").setAsFloat(vORDEM_COMPRA);
        contas->open();
        pipeContas.setQuery(contas.get());
        auto& sr = banda.addSubReport(nome);
        sr.pipeline = &pipeContas;
        sr.title().height = 5;
        sr.title().addLabel(QString(nome) + "Titulo", 0, 0, 80, 5, "Contas Bancárias").font.bold = true;
        sr.detail().height = 4.5;
        sr.detail().addDBText(QString(nome) + "Banco", 0, 0, 20, 4.5, "CODIGO_BANCO");
        sr.detail().addDBText(QString(nome) + "Agencia", 20, 0, 25, 4.5, "AGENCIA");
        sr.detail().addDBText(QString(nome) + "Conta", 45, 0, 35, 4.5, "CONTA");
        sr.detail().addDBText(QString(nome) + "Nome", 80, 0, 117, 4.5, "NOME");
        return contas->isEmpty();
    };
    const QString contasPecuarista =
        "SELECT CODIGO_BANCO, AGENCIA, CONTA || '-' || DIGITO_CONTA CONTA, NOME FROM KORVA_FIN.CONTA_CORRENTE_ENTIDADE "
        "WHERE ID_ENTIDADE = :ID_PECUARISTA AND NVL(ATIVA, 1) = 1 ORDER BY ID_CONTA_CORRENTE_ENTIDADE";
    const bool eA = d.nomeRelatorio == "ppRelatorioA";
    if (eA && ckbImprimirContasBancarias->isChecked()) listaContas(h, "srContasCabecalho", contasPecuarista);

    report::Band& det = r.detail();
    det.height = 4.5;
    if (eA) {
        h.addLabel("lblAssessor", 60, 26, 137, 5, "Assessor: " + d.v("ASSESSOR").toString());
        const QString inicio = d.v("DATA_INICIO").toString();
        h.addLabel("lblInicio", 0, 29, 100, 5, "Início: " + inicio.left(10) + " " + inicio.mid(10, 9).trimmed());
        // Outside Brazil the report says in which currency it is. Brazil is 55, or 1058 where the configuration
        // keeps the central bank's country table (as for Paraguay's 5860).
        const int pais = ValorConfiguracao("CODIGO_PAIS_EMPRESA").toInt();
        const bool estrangeira = pais != 55 && pais != 1058;
        h.addLabel("lblMoeda", 120, 29, 77, 5, "Moeda: " + d.v("MOEDA").toString()).visible = estrangeira;
        det.addDBText("dbEspecie", 0, 0, 30, 4.5, "ESPECIE");
        det.addDBText("dbClassificacao", 30, 0, 30, 4.5, "CLASSIFICACAO").visible = agruparPorIdade;
        det.addDBText("dbTipificacao", 60, 0, 30, 4.5, "TIPIFICACAO");
        det.addDBText("dbQuantidade", 90, 0, 15, 4.5, "QUANTIDADE", "0").align = report::Align::Right;
        det.addDBText("dbPeso", 105, 0, 25, 4.5, "PESO_LIQUIDO", "#,0.00").align = report::Align::Right;
        det.addDBText("dbUnitario", 130, 0, 22, 4.5, "VALOR_UNITARIO", "#,0.00##").align = report::Align::Right;
        const QString moeda = d.v("MOEDA").toString().trimmed().toUpper();
        const QString formatoTotal = moeda == "DOLAR" ? "\"USD \",#0.00##" : moeda == "GUARANI" ? "\"GS \",#0" : ",#0.00##";
        det.addDBText("dbTotal", 152, 0, 25, 4.5, "VALOR_TOTAL", formatoTotal).align = report::Align::Right;
        det.addDBText("dbFunrural", 177, 0, 20, 4.5, "VALOR_FUNRURAL", "#,0.00").align = report::Align::Right;
        double total = 0, funrural = 0, peso = 0;
        for (q->first(); !q->eof(); q->next()) {
            total += q->fieldByName("VALOR_TOTAL").asFloat();
            funrural += q->fieldByName("VALOR_FUNRURAL").asFloat();
            peso += q->fieldByName("PESO_LIQUIDO").asFloat();
        }
        const bool arroba = Q_Parametro_Compra->fieldByName("UNIDADE_COMPRA").asString() != "K";
        const double medio = peso > 0 ? std::round(total / peso * (arroba ? 15 : 1) * 10000) / 10000 : 0;
        const double liquido = total - ded.despesas - ded.adiantamento - (imprimeInss ? funrural : 0) - ded.irrf - ded.csll +
                               ded.bonus - ded.fundepec - ded.fundesa - ded.fundeinfra - ded.tfsa;
        report::Band& s = r.summary();
        s.height = 4;
        const bool digita = Q_Parametros->fieldByName("DIGITA_FUNRURAL_ORDEM_COMPRA").asInteger() == 1;
        // Due dates of the chosen lots' settlements, each text once.
        QStringList datas;
        for (double lote : lotesEscolhidos()) {
            const QString t =
                base().scalar("SELECT KORVA_PEC.PKG_LOTE_ABATE.VENCIMENTO_ACERTO(:L) FROM DUAL", {{"L", lote}}).toString();
            if (!t.isEmpty() && !datas.contains(t)) datas << t;
        }
        const QString vencimentos = datas.join(", ");
        s.addLabel("lblVencimentos", 0, 1, 105, 5, "Vencimentos: " + vencimentos);
        linhas(s, 1,
               {{"Total Geral", valor(total)},
                {"Preço Médio", valor(medio, 4)},
                {digita ? "Descontos" : "Despesas", valor(ded.despesas)},
                {"Adiantamento", valor(ded.adiantamento)},
                {imprimeInss ? descFunrural : QString(), valor(funrural)},
                {"IRRF", valor(ded.irrf)},
                {"CSLL", valor(ded.csll)},
                {bonusPrograma ? "Bônus" : QString(), valor(ded.bonus)},
                {rotuloFundepec(descFundepec, ded.fundesa), valor(ded.fundepec + ded.fundesa)},
                {descFundeinfra, valor(ded.fundeinfra)},
                {ded.tfsa != 0 ? "TFSA" : QString(), valor(ded.tfsa)},
                {"Valor Líquido", valor(liquido)}});
        qFeto = consultaResumo("Q_PesagemFeto", fetos.arg(kFiltroLotes));
        pipeFeto.setQuery(qFeto.get());
        quadro(s, "srPesagemFeto", "Pesagem de Fetos", pipeFeto, colunasFeto);
        if (Q_Parametros->fieldByName("IMPR_FRETE_COMISS_DESPESA_GTA").asInteger() == 1) {
            const db::ResultSet fc = base().select(
                "SELECT NVL(VALOR_TOTAL_FRETE, 0), NVL(VALOR_COMISSAO, 0) FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :O",
                {{"O", vORDEM_COMPRA}});
            if (!fc.rows.isEmpty()) {
                s.addLabel("lblFrete", 0, 7, 100, 5, "Frete: " + valor(fc.rows[0][0].toDouble()));
                s.addLabel("lblComissao", 0, 12, 100, 5, "Comissão: " + valor(fc.rows[0][1].toDouble()));
            }
        }
        // Without the header accounts: the payee accounts linked to the order, else all the rancher's.
        if (!ckbImprimirContasBancarias->isChecked() && Q_Parametro_Compra->fieldByName("CONTA_BANCARIA_FAVORECIDO").asInteger() == 1) {
            const bool vazias = listaContas(s, "SR5",
                                            "SELECT C.CODIGO_BANCO, C.AGENCIA, C.CONTA || '-' || C.DIGITO_CONTA CONTA, C.NOME FROM "
                                            "KORVA_PEC.ACERTO_CONTA_BANCARIA A, KORVA_FIN.CONTA_CORRENTE_ENTIDADE C WHERE "
                                            "A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM AND C.ID_CONTA_CORRENTE_ENTIDADE = "
                                            "A.ID_CONTA_CORRENTE_ENTIDADE ORDER BY A.ID_ACERTO_CONTA_BANCARIA");
            if (vazias) {
                s.subReports().back()->visible = false;
                listaContas(s, "SR2", contasPecuarista);
            }
        }
    } else {
        const bool contrato = d.nomeRelatorio == "ppRelatorioContrato";
        report::Group& g = r.addGroup("grpLote", "LOTE");
        g.header.height = 6;
        g.header.addDBText("dbLote", 0, 0, 80, 5, "LOTE").onGetText = [](report::Element&, QString& t) { t = "LOTE: " + t; };
        g.header.element("dbLote").font.bold = true;
        double x = 0;
        auto coluna = [&](const char* campo, double w, const QString& formato = {}) -> report::Element& {
            auto& e = det.addDBText(QString("db") + campo, x, 0, w, 4.5, campo, formato);
            if (!formato.isEmpty()) e.align = report::Align::Right;
            x += w;
            return e;
        };
        coluna("ESPECIE", 28);
        coluna("IDADE", 24).visible = agruparPorIdade;
        coluna("TIPIFICACAO", 26);
        coluna("QUANTIDADE", 12, "0");
        coluna("PESO_LIQUIDO", 22, "#,0.00");
        coluna("ARROBAS", 20, "#,0.00");
        coluna("ARROBA_MEDIA", 15, "#,0.00");
        if (contrato) {
            coluna("VALOR_BASE", 18, "#,0.00");
            coluna("VALOR_BONUS_DESCONTO", 0.1, "#,0.00").visible = false;
        }
        coluna("VALOR_UNITARIO", 18, "#,0.00##");
        coluna("VALOR", 197 - x, "#,0.0000");
        // Lot footer: the lot's total, its Funrural at its settlement's rate, the state funds and its net.
        struct Lote {
            double total = 0, funrural = 0;
            QList<double> ids;
        };
        QMap<QString, Lote> porLote;
        QStringList ordemLotes;
        double bruto = 0;
        for (q->first(); !q->eof(); q->next()) {
            const QString rotulo = q->fieldByName("LOTE").asString();
            if (!porLote.contains(rotulo)) ordemLotes << rotulo;
            Lote& l = porLote[rotulo];
            const double v = q->fieldByName("VALOR").asFloat();
            l.total += v;
            l.funrural += v * q->fieldByName("ALIQUOTA_LOTE").asFloat() / 100;
            const double id = q->fieldByName("ID_LOTE_ABATE").asFloat();
            if (!l.ids.contains(id)) l.ids << id;
            bruto += v;
        }
        double totalFunrural = 0;
        for (Lote& l : porLote) {
            l.funrural = std::round(l.funrural * 100 + 1e-9) / 100;
            totalFunrural += l.funrural;
        }
        const bool layoutC = layoutAcerto() == "C";
        QString notas, totalNotas, diferenca;
        if (layoutC) {
            notas = base().scalar("SELECT KORVA_PEC.PKG_NOTA_FISCAL_PRODUTOR.CONCATENA_NOTA_PRODUTOR(:O) FROM DUAL", {{"O", vORDEM_COMPRA}}).toString();
            const double vNotas = base()
                                      .scalar("SELECT NVL(SUM(VALOR_TOTAL), 0) FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR WHERE ID_ORDEM_COMPRA_GADO = :O",
                                              {{"O", vORDEM_COMPRA}})
                                      .toDouble();
            totalNotas = valor(vNotas);
            const double acerto = std::round(bruto * 100 + 1e-9) / 100;
            diferenca = acerto >= vNotas ? valor(acerto - vNotas) + " (Complemento)" : valor(vNotas - acerto) + " (Devolução)";
        }
        report::Band& f = g.footer;
        f.height = 4;
        f.addLabel("lblTotalLote", 110, 1, 50, 5, "Total do Lote");
        f.addLabel("valTotalLote", 160, 1, 37, 5, "").align = report::Align::Right;
        f.addLabel("lblFunruralLote", 110, 6, 50, 5, descFunrural);
        f.addLabel("valFunruralLote", 160, 6, 37, 5, "").align = report::Align::Right;
        f.addLabel("lblFundepecLote", 110, 11, 50, 5, "");
        f.addLabel("valFundepecLote", 160, 11, 37, 5, "").align = report::Align::Right;
        f.addLabel("lblLiquidoLote", 110, 16, 50, 5, "Valor Líquido do Lote");
        f.addLabel("valLiquidoLote", 160, 16, 37, 5, "").align = report::Align::Right;
        f.addLabel("lblNotasProdutor", 0, 22, 197, 5, "Notas de Produtor: " + notas).visible = layoutC;
        f.addLabel("lblTotalNotas", 0, 27, 100, 5, "Total Notas: " + totalNotas).visible = layoutC;
        f.addLabel("lblDiferenca", 100, 27, 97, 5, "Diferença: " + diferenca).visible = layoutC;
        f.height = layoutC ? 33 : 22;
        // The lot's carcasses by quality and its foetus weighings, read again for each lot.
        const char* qualidade = contrato ? "Q_ResumoQualidadeContrato" : "Q_ResumoQualidadeB";
        qQualidade = consultaResumo(qualidade, {});
        pipeQualidade.setQuery(qQualidade.get());
        quadro(f, "srResumoQualidade", "Resumo por Qualidade", pipeQualidade, colunasResumo);
        qFeto = consultaResumo(contrato ? "Q_PesagemFetoContrato" : "Q_PesagemFeto", {});
        pipeFeto.setQuery(qFeto.get());
        quadro(f, "srPesagemFeto", "Pesagem de Fetos", pipeFeto, colunasFeto);
        f.beforePrint = [&, porLote](report::Band& b) {
            const Lote l = porLote.value(r.value("LOTE").toString());
            QStringList ids;
            for (double id : l.ids) ids << QString::number(qint64(id));
            // The ids are the lots' own numbers read above, never typed text.
            const QString doLote = "L.ID_LOTE_ABATE IN (" + (ids.isEmpty() ? QString("0") : ids.join(",")) + ")";
            qQualidade->close();
            qQualidade->setSql(sqlResumoCarcacas("ID_QUALIDADE_CARCACA", "KORVA_PEC.QUALIDADE_CARCACA", doLote.toUtf8().constData()));
            qFeto->close();
            qFeto->setSql(fetos.arg(doLote));
            double fundepec = 0, fundesa = 0;
            if (!ids.isEmpty()) {
                const db::ResultSet fs = base().select(
                    "SELECT NVL(SUM(A.VALOR_FUNDEPEC), 0), NVL(SUM(A.VALOR_FUNDESA), 0), NVL(SUM(A.VALOR_FUNDEINFRA), 0) FROM "
                    "KORVA_PEC.ACERTO A WHERE NVL(A.CANCELADO, 0) = 0 AND A.ID_ACERTO IN (SELECT ID_ACERTO FROM "
                    "KORVA_PEC.ACERTO_LOTE WHERE ID_LOTE_ABATE IN (" + ids.join(",") + "))");
                fundepec = fs.rows[0][0].toDouble() + fs.rows[0][2].toDouble();
                fundesa = fs.rows[0][1].toDouble();
            }
            b.element("valTotalLote").text = valor(l.total);
            b.element("valFunruralLote").text = valor(l.funrural);
            b.element("lblFundepecLote").text = rotuloFundepec(descFundepec, fundesa);
            b.element("valFundepecLote").text = valor(fundepec + fundesa);
            b.element("valLiquidoLote").text = valor(l.total - l.funrural - fundepec - fundesa);
        };
        report::Band& s = r.summary();
        s.height = 4;
        // The chosen lots' carcasses by age class.
        qIdade = consultaResumo(contrato ? "Q_ResumoIdadeContrato" : "Q_ResumoIdadeB",
                                sqlResumoCarcacas("ID_CLASSIFICACAO_PESAGEM", "KORVA_PEC.CLASSIFICACAO_PESAGEM", kFiltroLotes));
        pipeIdade.setQuery(qIdade.get());
        quadro(s, "srResumoIdade", "Resumo por Idade", pipeIdade, colunasResumo);
        const double liquido = bruto - totalFunrural - ded.fundepec - ded.fundesa - ded.adiantamento - ded.fundeinfra;
        linhas(s, 1,
               {{"Valor Total Bruto", valor(bruto)},
                {descFunrural, valor(totalFunrural)},
                {rotuloFundepec(descFundepec, ded.fundesa), valor(ded.fundepec + ded.fundesa)},
                {descFundeinfra, valor(ded.fundeinfra)},
                {"Adiantamento", valor(ded.adiantamento)},
                {"Valor Líquido", valor(liquido)}});
    }
    romaneio::rodape(r, "Usuário: " + usuario);
    return r.run();
}

void TF_OrdemCompraDetalheRelAdiantamento::B_VisualizaClick(QObject* Sender) {
    vVALOR_ADIANTAMENTO = edtValorAdiantamento->value();
    vIMPRIME_GRAXARIA = ckbImprimirGraxaria->isChecked() ? 1 : 0;
    abrirRelatorioAcerto(vORDEM_COMPRA, vVALOR_ADIANTAMENTO, vFILTRA_LOTE_ABATE, vINFORMA_ADTO, vIMPRIME_RECIBO_UNICO,
                         vIMPRIME_GRAXARIA);
    if (!layoutConfigurado()) return;
    const report::Document doc = documento();
    if (Sender == B_Imprime) {
        report::OutputOptions opcoes;
        opcoes.device = report::Device::Printer;
        report::output(doc, opcoes);
    } else {
        TF_Preview preview(this);
        preview.Execute(doc);
    }
}

void TF_OrdemCompraDetalheRelAdiantamento::B_ImprimeClick(QObject* Sender) { B_VisualizaClick(Sender); }

void TF_OrdemCompraDetalheRelAdiantamento::B_EnviaClick() {
    vVALOR_ADIANTAMENTO = edtValorAdiantamento->value();
    vIMPRIME_GRAXARIA = ckbImprimirGraxaria->isChecked() ? 1 : 0;
    EnviarEmail();
}

void TF_OrdemCompraDetalheRelAdiantamento::EnviarEmail() {
    if (ui::ask("Deseja enviar o acerto para o email do Pecuarista?", ui::Buttons::YesNo, ui::mrNone, "Atenção") != ui::mrYes)
        return;
    Q_ParametrosEmail->close();
    Q_ParametrosEmail->open();
    abrirRelatorioAcerto(vORDEM_COMPRA, vVALOR_ADIANTAMENTO, vFILTRA_LOTE_ABATE, vINFORMA_ADTO, vIMPRIME_RECIBO_UNICO,
                         vIMPRIME_GRAXARIA);
    if (!layoutConfigurado()) return;
    const Dados& d = *dados_;
    auto tmpl = [this](const char* c) {
        return Q_ParametrosEmail->isEmpty() ? QString() : Q_ParametrosEmail->fieldByName(c).asString();
    };
    auto troca = [&d](QString texto, const QStringList& tags) {
        for (const QString& tag : tags) {
            const QString coluna = tag == "NOME_PECUARISTA" ? QString("PECUARISTA") : tag;
            texto = SubstituiTexto(texto, "<" + tag + ">", d.v(coluna.toLatin1().constData()).toString());
        }
        return texto;
    };
    QString assunto = troca(tmpl("ASSUNTO"), {"DATA_ABATE", "NOME_FANTASIA_EMPRESA", "CIDADE_EMPRESA", "UF_EMPRESA"});
    // The e-mail needs a subject: without one in the template it names the settlement and the order.
    if (assunto.trimmed().isEmpty()) assunto = "Acerto da Ordem de Compra " + QString::number(qint64(vORDEM_COMPRA));
    const QString mensagem =
        troca(tmpl("MENSAGEM"), {"NOME_PECUARISTA", "DATA_ABATE", "NOME_FANTASIA_EMPRESA", "CIDADE_EMPRESA", "UF_EMPRESA"});
    QString remetente = tmpl("EMAIL_REMETENTE").trimmed();
    if (remetente.isEmpty()) remetente = d.v("E_MAIL_COMPRADOR").toString().trimmed();
    if (remetente.isEmpty()) {
        ui::showMessage("É necessário configurar o e-mail do Setor de Compras. (Cadastro Empresa -> Parâmetros Internet ->  "
                        "E-Mail Setor Compras)",
                        ui::MessageKind::Error);
        ui::silentAbort();
    }
    QStringList enderecos;
    for (const QString& e : d.v("E_MAIL_PECUARISTA").toString().split(QRegularExpression("[;,]"), Qt::SkipEmptyParts))
        if (!e.trimmed().isEmpty() && !enderecos.contains(e.trimmed())) enderecos << e.trimmed();
    if (enderecos.isEmpty()) {
        ui::showMessage("Não existe e-mail cadastrado no cadastro do pecuarista! Verifique o e-mail configurado\n"
                        "nos Dados Gerais da Entidade ou então e-mail do tipo \"Pessoal\" na relação de e-mails\ncadastrados.",
                        ui::MessageKind::Error);
        ui::silentAbort();
    }
    // The files live in a private folder removed after use; the rows keep their bytes.
    QTemporaryDir pasta;
    if (!pasta.isValid()) throw std::runtime_error("Não foi possível criar a pasta temporária do acerto.");
    const QString ordem = QString::number(qint64(vORDEM_COMPRA));
    QList<std::pair<QString, QByteArray>> anexos;
    const QString pdf = "ACERTO_OC" + ordem + ".PDF";
    report::renderPdf(documento(), pasta.filePath(pdf));
    auto le = [](const QString& caminho) {
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error(("Não foi possível ler " + caminho).toStdString());
        return f.readAll();
    };
    anexos << std::pair{pdf, le(pasta.filePath(pdf))};
    if (chkRomaneioDoAbate->isChecked()) {
        nomeArquivoRomaneio.clear();
        const QList<double> lotes = lotesEscolhidos();
        const QString layout = ValorConfiguracao("LAYOUT_ROMANEIO_ORDEM_COMPRA").toString().trimmed().toUpper();
        if (layout == "LAYOUT_H") {
            const report::Document romaneio = romaneio::layoutH(lotes);
            if (romaneio.pageCount() > 0) {
                nomeArquivoRomaneio = "ROMANEIO_DE_ABATE_ACERTO_OC" + ordem + ".PDF";
                report::renderPdf(romaneio, pasta.filePath(nomeArquivoRomaneio));
                anexos << std::pair{nomeArquivoRomaneio, le(pasta.filePath(nomeArquivoRomaneio))};
            }
        } else if (pesagem::romaneioTextoLote) {
            const double empresa = Q_Parametros->fieldByName("CODIGO_EMPRESA").asFloat();
            for (double lote : lotes) {
                const QByteArray texto = pesagem::romaneioTextoLote(layout, empresa, lote);
                if (texto.isEmpty()) continue;
                nomeArquivoRomaneioLotes = "ROMANEIO_DE_ABATE_ACERTO_OC" + ordem + "LOTE_" + QString::number(qint64(lote)) + ".txt";
                anexos << std::pair{nomeArquivoRomaneioLotes, texto};
            }
        }
    }
    // The message and its attachments go in together or not at all.
    try {
        lotes::emTransacao(base(), [&] {
            const double id = base().scalar("SELECT KORVA.SQ_NOTIFICACAO.NEXTVAL FROM DUAL").toDouble();
            base().execute(
                "INSERT INTO KORVA.NOTIFICACAO (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO, USUARIO_CRIACAO, TIPO, "
                "REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA) VALUES (:ID, :PROCESSO, "
                "TRUNC(SYSDATE), :USUARIO, 'E', :REMETENTE, :DESTINATARIO, :ASSUNTO, :MENSAGEM, 0, 'KORVA_PEC.LOTE_ABATE', 0, "
                ":EMPRESA)",
                {{"ID", id},
                 {"PROCESSO", Q_ParametrosEmail->isEmpty() ? QVariant(8) : Q_ParametrosEmail->fieldByName("ID_PROCESSO_NOTIFICACAO").value()},
                 {"USUARIO", UsuarioBanco().trimmed()},
                 {"REMETENTE", remetente},
                 {"DESTINATARIO", enderecos.join(";")},
                 {"ASSUNTO", assunto},
                 {"MENSAGEM", mensagem},
                 {"EMPRESA", Q_Parametros->fieldByName("CODIGO_EMPRESA").value()}});
            for (const auto& [nome, bytes] : anexos)
                base().execute(
                    "INSERT INTO KORVA.NOTIFICACAO_ANEXO (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, ANEXO, NOME_ARQUIVO) "
                    "VALUES (KORVA.SQ_NOTIFICACAO_ANEXO.NEXTVAL, :ID, :ANEXO, :NOME)",
                    {{"ID", id}, {"ANEXO", bytes}, {"NOME", nome}});
        });
    } catch (const std::exception& e) {
        ui::showMessage("Erro ao gerar Notificação. Erro: " + QString::fromUtf8(e.what()), ui::MessageKind::Error);
    }
}
