/*
 * Asks for the print parameters of one outgoing note and prints its sanitary certificate or
 * transit guide. Showing the window loads the company's defaults; a click runs the note's report
 * query with the typed transport, plate and seal, and stops if there are no rows. The print then
 * goes through a hidden certificate window, because the layouts read their data there: rows,
 * parameters, printer and running values are handed over, executaLayout runs the configured
 * routine, and the results are copied back. The page tables here are applied last, over the
 * geometry of the layout's own row.
 */
#include "printing/certificates/rel_nota_avulsa_certificado.h"

#include <QFont>
#include <QVBoxLayout>
#include <optional>
#include <span>

#include "framework/korva.h"
#include "framework/korva_documentos.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"
#include "printing/certificates/janela_certificado.h"
#include "printing/certificates/layouts_impressao.h"
#include "printing/certificates/rotinas_certificado.h"

TF_Rel_Nota_Avulsa_Certificado_Inspecao* F_Rel_Nota_Avulsa_Certificado_Inspecao = nullptr;

using report::Cpp;
using report::Lpp;

namespace {

// The key is compared case-sensitively with the configured routine name, so each spelling needs
// its own row.
struct Pagina {
    const char* chave;
    std::optional<int> linhas, colunas;
    std::optional<Lpp> lpp;
    std::optional<Cpp> fonte;
};

// The page of the routines this window knows by name. Several names are spelled otherwise than the routine
// the module exports for the same plant: those rows stay, and the exported names are keys of their own.
const Pagina kGuias[] = {
    {"ex_impressao_guia_transito_tamaru_para", 51, 136, {}, {}},
    {"ex_impressao_guia_transito_orvane", 57, 155, Lpp::Oito, Cpp::S20cpp},
    {"ex_ImpressaoGuiaTransitoOrvaneVelcaro", 57, 155, Lpp::Oito, Cpp::S20cpp},
    {"ex_impressao_guia_transito_orvane_ambrosa", 57, 155, Lpp::Oito, Cpp::S20cpp},
    {"ex_impressao_guia_transito_velcaro", 44, 160, Lpp::Seis, Cpp::S20cpp},
    {"ex_impressao_guia_transito_wistrel", 64, 160, Lpp::Oito, Cpp::S17cpp},
    {"ex_impressao_guia_transito_halmir", 51, 136, Lpp::Seis, Cpp::S17cpp},
    {"ex_ImpressaoGuiaTransitoKestril", 48, 136, Lpp::Seis, Cpp::S17cpp},
    {"ex_ImpressaoGuiaTransitoKesTril", 48, 136, Lpp::Seis, Cpp::S17cpp},
    {"ex_impressao_guia_transito_rust_evo", 64, 133, Lpp::Oito, Cpp::S17cpp},
    {"ex_impressao_guia_transito_caldrun_nordelia", 48, 136, {}, {}},
    {"ex_impressao_guia_transito_plen_via", 44, 137, Lpp::Seis, Cpp::S17cpp},
};
// Some rows give the line count alone: tamaru_para sets 51 lines and keeps the columns, line pitch
// and font already on the printer, which the constructor started at 142 columns, Lpp::Seis and
// S17cpp.
const Pagina kCertificados[] = {
    {"ex_impressao_certificado_sanitario_quelmar", 51, {}, {}, {}},
    {"ex_impressao_certificado_sanitario_tamaru_para", 51, {}, {}, {}},
    {"ex_impressao_certificado_sanitario_orvane", 57, 155, Lpp::Oito, Cpp::S20cpp},
    {"ex_impressao_certificado_sanitario_jendara", 57, 155, Lpp::Oito, Cpp::S20cpp},
    {"ex_impressao_certificado_sanitario_orvane_ambrosa", 57, 155, Lpp::Oito, Cpp::S20cpp},
    {"ex_ImpressaoCertificadoSanitarioOrvaneVelcaro", 57, 155, Lpp::Oito, Cpp::S20cpp},
    {"ex_impressao_certificado_sanitario_orvane_trelvik", 57, 155, Lpp::Oito, Cpp::S20cpp},
    {"ex_impressao_certificado_sanitario_wistrel", 64, 160, Lpp::Oito, Cpp::S17cpp},
    {"ex_ImpressaoCertificadoSanitarioKestril", 48, 135, Lpp::Seis, Cpp::S17cpp},
    {"ex_impressao_certificado_sanitario_kestril", 48, 135, Lpp::Seis, Cpp::S17cpp},
    {"ex_impressao_certificado_sanitario_rust_evo", 64, 133, Lpp::Oito, Cpp::S17cpp},
    {"ex_impressao_certificado_sanitario_merva_tos", 44, 136, Lpp::Seis, Cpp::S17cpp},
    {"ex_impressao_certificado_sanitario_mervatos", 44, 136, Lpp::Seis, Cpp::S17cpp},
    {"ex_impressao_certificado_sanitario_plen_via", 48, 136, Lpp::Seis, Cpp::S17cpp},
};

// The guides whose page follows the edible flag of the note.
bool guiaComestivel(const QString& nome) {
    // For these names imprime reads the flag from the note's products first; for other routines
    // layout_comestivel keeps the value it had.
    return nome == QLatin1String("ex_impressao_guia_transito_merva_tos") ||
           nome == QLatin1String("ex_impressao_guia_transito_mervatos") ||
           nome == QLatin1String("ex_impressao_guia_transito_plen_via");
}

// The page of a routine: the row of its name, else 44 lines (and, for a guide, 136 columns); what a row does
// not give stays as the printer stands.
void dimensiona(report::TextPrinter& p, const QString& nome, bool guia, int comestivel) {
    // The guide defaults go in first so that a row, or the edible case below, can replace them.
    if (guia) {
        p.TamanhoQteLinhas = 44;
        p.TamanhoQteColunas = 136;
    }
    if (guia && (nome == QLatin1String("ex_impressao_guia_transito_merva_tos") ||
                 nome == QLatin1String("ex_impressao_guia_transito_mervatos"))) {
        // Edible (1) gives 63 lines of 140 columns at Lpp::Oito; any other value gives 44 by 136
        // at Lpp::Seis. All four settings are written either way, so a previous edible print
        // leaves none of its page on the printer.
        p.TamanhoQteLinhas = comestivel == 1 ? 63 : 44;
        p.TamanhoQteColunas = comestivel == 1 ? 140 : 136;
        p.TamanhoQteLPP = comestivel == 1 ? Lpp::Oito : Lpp::Seis;
        p.FonteTamanhoPadrao = Cpp::S17cpp;
        return;
    }
    const Pagina* achada = nullptr;
    for (const Pagina& pg : guia ? std::span<const Pagina>(kGuias) : std::span<const Pagina>(kCertificados))
        if (nome == QLatin1String(pg.chave)) achada = &pg;
    if (!achada) {
        // Columns set earlier survive for a certificate: zarembo has no row here, so it prints
        // with 44 lines and the 160 columns its layout row has just applied.
        p.TamanhoQteLinhas = 44;
        return;
    }
    if (achada->linhas) p.TamanhoQteLinhas = *achada->linhas;
    if (achada->colunas) p.TamanhoQteColunas = *achada->colunas;
    if (achada->lpp) p.TamanhoQteLPP = *achada->lpp;
    if (achada->fonte) p.FonteTamanhoPadrao = *achada->fonte;
}

ui::Edit* campo(QBoxLayout* linha, QWidget* dono, const QString& nome, const QString& rotulo, const QString& texto = {},
                bool maiusculas = false) {
    ui::Edit* e = ui::labelledEdit(linha, dono, nome, rotulo, texto);
    if (maiusculas) e->setCharCase(ui::CharCase::Upper);
    return e;
}

}  // namespace

// The three numbers identify the print: sequencialNotaSaida_ is the key the queries filter by,
// notaSaida_ becomes the document number given to the layouts, and codigoEmpresa_ is the company
// whose parameters are read. The queries are prepared here but opened later, in FormShow and on a
// click.
TF_Rel_Nota_Avulsa_Certificado_Inspecao::TF_Rel_Nota_Avulsa_Certificado_Inspecao(QWidget* owner,
                                                                                 double sequencialNotaSaida,
                                                                                 double notaSaida, double codigoEmpresa)
    : TF_Print_Form(owner, QStringLiteral("F_Rel_Nota_Avulsa_Certificado_Inspecao")),
      sequencialNotaSaida_(sequencialNotaSaida),
      notaSaida_(notaSaida),
      codigoEmpresa_(codigoEmpresa) {
    setCaption(QStringLiteral("Parâmetros de Impressão do Certificado / Guia"));
    RDprint1.TamanhoQteLinhas = 44;
    RDprint1.TamanhoQteColunas = 142;
    RDprint1.TamanhoQteLPP = Lpp::Seis;
    RDprint1.FonteTamanhoPadrao = Cpp::S17cpp;

    auto* raiz = static_cast<QVBoxLayout*>(layout());
    auto* coluna = new QVBoxLayout;
    raiz->insertLayout(1, coluna);
    rgTipoDocumento = new ui::RadioGroup(this, "rgTipoDocumento", "Tipo de Documento");
    rgTipoDocumento->setColumns(2);
    // The order matters: index 0 is read as the guide and 1 as the certificate, the same indexes
    // imprime passes to the certificate window's MovrenRadioGroup1.
    rgTipoDocumento->setItems({"Guia Trânsito", "Certificado Sanitário"});
    coluna->addWidget(rgTipoDocumento);
    auto* l1 = ui::addRow(coluna);
    edSerie = campo(l1, this, "edSerie", "Série", "1");
    edGrau1 = campo(l1, this, "edGrau1", "Graus", "0");
    edGrau2 = campo(l1, this, "edGrau2", "", "GRAUS");
    edVias = ui::labelled(l1, "Vias", new ui::NumericEdit(this, "edVias"));
    edVias->decimalPlaces = 0;
    edVias->setDisplayFormat(",0");
    auto* l2 = ui::addRow(coluna);
    MovrenDateTimeEdit3 = ui::labelled(l2, "Hora Lacre", new ui::TimeEdit(this, "MovrenDateTimeEdit3"));
    edNumeroLacre = campo(l2, this, "edNumeroLacre", "Número Lacre");
    edtEstabelecimentoOrigem = campo(l2, this, "edtEstabelecimentoOrigem", "Estabelecimento de Origem", {}, true);
    auto* l3 = ui::addRow(coluna);
    edMeioTransporte = campo(l3, this, "edMeioTransporte", "Meio Transporte", {}, true);
    edPlaca = campo(l3, this, "edPlaca", "Placa", {}, true);
    LblSIF = new ui::Label(this, "LblSIF", "SIF");
    l3->addWidget(LblSIF);
    EdtSif = new ui::Edit(this, "EdtSif");
    l3->addWidget(EdtSif);
    Memo1 = ui::labelled(ui::addRow(coluna), "Observações", new ui::Memo(this, "Memo1"), 1);
    Memo1->setFont(QFont("Courier New"));
    // Same wrap width as the certificate window's memo, so the text typed here can break into the
    // same lines when the layout reads it.
    Memo1->wrapColumns = TF_CertificadoInspecao::kLarguraMemo;

    Q_Relatorio = new db::Query;
    Q_Relatorio->objectName = "Q_Relatorio";
    Q_Relatorio->setSql(sqlRelatorio(false));
    Q_RelatorioCaldrun = new db::Query;
    Q_RelatorioCaldrun->objectName = "Q_RelatorioCaldrun";
    // Supplies its SQL text, which B_VisualizaClick may copy into Q_Relatorio; the query itself is
    // not opened here.
    Q_RelatorioCaldrun->setSql(sqlRelatorio(true));
    Q_Parametro_Impressao = new db::Query;
    Q_Parametro_Impressao->objectName = "Q_Parametro_Impressao";
    // NVL covers null columns in an existing row: series 1, 0 degrees and 3 copies.
    // INFORMAR_NUMERO_SIF has no default, and FormShow hides the SIF field unless it is 1.
    Q_Parametro_Impressao->setSql(
        "SELECT /*PRG 6005*/\n"
        "       NVL(SERIE_CERTIFICADO, 1) SERIE, NVL(GRAUS_CERTIFICADO, 0) GRAUS, NVL(VIAS_CERTIFICADO, 3) VIAS,\n"
        "       INFORMAR_NUMERO_SIF\n"
        "  FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    Q_Verifica_Imprime_Dados = new db::Query;
    Q_Verifica_Imprime_Dados->objectName = "Q_Verifica_Imprime_Dados";
    Q_Verifica_Imprime_Dados->setSql(
        "/* Verifica se a empresa imprimi ou não determinados dados no Certificado*/\n"
        "SELECT IMPRIME_DADOS_CERTIFICADO, CODIGO_EMPRESA \n"
        "FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");

    onShow = [this](ui::Form&) { FormShow(); };
    finishCreate();
}

TF_Rel_Nota_Avulsa_Certificado_Inspecao::~TF_Rel_Nota_Avulsa_Certificado_Inspecao() {
    // Guarded so that destroying one window does not clear the variable while it points to
    // another.
    if (F_Rel_Nota_Avulsa_Certificado_Inspecao == this) F_Rel_Nota_Avulsa_Certificado_Inspecao = nullptr;
    for (db::Query* q : {Q_Relatorio, Q_RelatorioCaldrun, Q_Parametro_Impressao, Q_Verifica_Imprime_Dados}) delete q;
}

// MIN and MAX pairs detect mixed values: equal ends show the value, different ones DIVERSOS. The
// OVER () columns repeat report totals on each row: two rows weighing 100 and 50 both carry
// PESO_TOTAL 150 and QUANTIDADE_TOTAL 2, which counts rows, not quantities. Items without a
// registered product stay, through the LEFT JOIN, under their own description. The caldrun variant
// adds CODIGO_PRODUTO_SIF and drops DATA_EMISSAO from both the select list and the GROUP BY, which
// have to agree.
QString TF_Rel_Nota_Avulsa_Certificado_Inspecao::sqlRelatorio(bool caldrun) {
    // The inner query groups the note's items; the outer one decides the shown texts. The columns after
    // NOTA_SAIDA are the ones the layouts read beyond the note's own: the typed transport, plate and seal,
    // the order and product keys and the order's certificate observation.
    return QString("--GESTÃO VENDAS\n"
                   "SELECT X.*,\n"
                   "       CASE WHEN X.NOTA_INI = X.NOTA_FIM THEN TO_CHAR(X.NOTA_INI)\n"
                   "            ELSE X.NOTA_INI || ' a ' || X.NOTA_FIM END NOTAS,\n"
                   "       CASE WHEN X.CONSIGNATARIO_INI = X.CONSIGNATARIO_FIM THEN X.CONSIGNATARIO_INI ELSE 'DIVERSOS' END\n"
                   "           CONSIGNATARIO,\n"
                   "       CASE WHEN X.DESTINO_INI = X.DESTINO_FIM THEN X.DESTINO_INI ELSE 'DIVERSOS' END DESTINO,\n"
                   "       CASE WHEN X.ENDERECO_DESTINO_INI = X.ENDERECO_DESTINO_FIM THEN X.ENDERECO_DESTINO_INI\n"
                   "            ELSE 'DIVERSOS' END ENDERECO_DESTINO,\n"
                   "       CASE WHEN X.PRODUTO IS NULL THEN X.VOLUME1 ELSE X.VOLUME2 END NATUREZA_VOLUME\n"
                   "  FROM (SELECT ") +
           (caldrun ? "ITEM.CODIGO_PRODUTO || '/' || EMP.SIF CODIGO_PRODUTO_SIF,\n               " : "") +
           "NVL(PROD.DESCRICAO_CERTIFICADO, ITEM.DESCRICAO) DESCRICAO,\n"
           "               ITEM.CODIGO_UNIDADE_MEDIDA VOLUME1, PROD.ESPECIE_VOLUME VOLUME2,\n"
           "               EMP.CIDADE || ' - ' || EMP.UF PONTO_EMBARQUE, EMP.CIDADE, EMP.ENDERECO ENDERECO_ORIGEM,\n"
           "               EMP.RAZAO_SOCIAL REMETENTE, EMP.RAZAO_SOCIAL EMBARCADOR, EMP.ESTABELECIMENTO_ORIGEM,\n"
           "               EMP.SIF, MAX(NVL(NOTA.MARCA, ' ')) MARCA,\n"
           "               MIN(CLI.RAZAO_SOCIAL) CONSIGNATARIO_INI, MAX(CLI.RAZAO_SOCIAL) CONSIGNATARIO_FIM,\n"
           "               MIN(CLI.CIDADE || ' - ' || CLI.UF) DESTINO_INI, MAX(CLI.CIDADE || ' - ' || CLI.UF) DESTINO_FIM,\n"
           "               MIN(CLI.ENDERECO || ' ' || CLI.NUMERO) ENDERECO_DESTINO_INI,\n"
           "               MAX(CLI.ENDERECO || ' ' || CLI.NUMERO) ENDERECO_DESTINO_FIM,\n"
           "               MIN(MIN(NOTA.NOTA_SAIDA)) OVER () NOTA_INI, MAX(MAX(NOTA.NOTA_SAIDA)) OVER () NOTA_FIM,\n"
           "               COUNT(*) OVER () QUANTIDADE_TOTAL, SUM(SUM(ITEM.PESO)) OVER () PESO_TOTAL,\n"
           "               SUM(ITEM.QUANTIDADE) QUANTIDADE, SUM(ITEM.PESO) PESO,\n" +
           (caldrun ? "" : "               NOTA.DATA_EMISSAO,\n") +
           "               ITEM.CODIGO_PRODUTO PRODUTO, NOTA.NOTA_SAIDA,\n"
           "               :MEIO_TRANSPORTE MEIO_TRANSPORTE, :PLACA_VEICULO PLACA_VEICULO, :PLACA_VEICULO PLACAS,\n"
           "               :NUMERO_LACRE NUMERO_LACRE, '' HORA_LACRE, '' SIF_EMPRESA, EMP.NOME_FANTASIA,\n"
           "               '' CODIGO_EMPRESA, '' NUMERO_VOLUMES, '' EMBALAGEM, '' QTDE_ITEM_NOTA,\n"
           "               '' PRODUCAO_VALIDADE_PRODUTO,\n"
           "               MAX(NOTA.SEQUENCIAL_PEDIDO) SEQUENCIAL_PEDIDO, MAX(PROD.SEQUENCIAL_PRODUTO) SEQUENCIAL_PRODUTO,\n"
           "               MAX(PED.OBSERVACAO_CERTIFICADO) OBSERVACAO_CERTIFICADO\n"
           "          FROM KORVA_MAT.NOTA_SAIDA NOTA\n"
           "          JOIN KORVA_FIN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = NOTA.CODIGO_CLIENTE\n"
           "          JOIN KORVA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = NOTA.CODIGO_EMPRESA\n"
           "          JOIN KORVA_MAT.ITEM_NOTA_SERVICO ITEM ON ITEM.SEQUENCIAL_NOTA_SAIDA = NOTA.SEQUENCIAL_NOTA_SAIDA\n"
           "          LEFT JOIN KORVA_VEN.PRODUTO PROD ON PROD.CODIGO_PRODUTO = ITEM.CODIGO_PRODUTO\n"
           "          LEFT JOIN KORVA_VEN.PEDIDO PED ON PED.SEQUENCIAL_PEDIDO = NOTA.SEQUENCIAL_PEDIDO\n"
           "         WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = :NOTA_SAIDA\n"
           "           AND NOTA.SITUACAO = 'I'\n"
           "         GROUP BY ITEM.DESCRICAO, PROD.DESCRICAO_CERTIFICADO, ITEM.CODIGO_UNIDADE_MEDIDA, EMP.CIDADE, EMP.UF,\n"
           "                  EMP.ENDERECO, EMP.RAZAO_SOCIAL, EMP.ESTABELECIMENTO_ORIGEM, EMP.NOME_FANTASIA, PROD.ESPECIE_VOLUME,\n"
           "                  ITEM.CODIGO_PRODUTO, NOTA.NOTA_SAIDA, EMP.SIF" +
           (caldrun ? "" : ", NOTA.DATA_EMISSAO") +
           ") X\n"
           " ORDER BY X.DESCRICAO";
}

// Rereads the company's defaults at each showing, so series, degrees and copies typed before are
// replaced.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::FormShow() {
    TF_Print_Form::FormShow();
    Q_Verifica_Imprime_Dados->close();
    Q_Verifica_Imprime_Dados->paramByName("CODIGO_EMPRESA").setAsFloat(codigoEmpresa_);
    Q_Verifica_Imprime_Dados->open();
    Q_Parametro_Impressao->close();
    Q_Parametro_Impressao->paramByName("CODIGO_EMPRESA").setAsFloat(codigoEmpresa_);
    Q_Parametro_Impressao->open();
    edSerie->setText(Q_Parametro_Impressao->fieldByName("SERIE").asString());
    edGrau1->setText(Q_Parametro_Impressao->fieldByName("GRAUS").asString());
    edVias->setValue(Q_Parametro_Impressao->fieldByName("VIAS").asFloat());
    if (Q_Parametro_Impressao->fieldByName("INFORMAR_NUMERO_SIF").asFloat() != 1) {
        // Cleared as well as hidden, since imprime hands its text to the layout whether it is
        // visible or not.
        EdtSif->clear();
        EdtSif->setVisible(false);
        LblSIF->setVisible(false);
    } else {
        EdtSif->setVisible(true);
        LblSIF->setVisible(true);
        const QVariant sif = BuscaValor("KORVA_FIS.EMPRESA", "SIF", "CODIGO_EMPRESA", {}, EmpresaAtual().toDouble());
        EdtSif->setText(sif.isNull() ? QString() : sif.toString());
    }
    Q_Parametro_Impressao->close();
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::B_VisualizaClick(QObject* Sender) {
    if (rgTipoDocumento->itemIndex() < 0) {
        ui::showMessage(QStringLiteral("Informe o tipo de Documento para imprimir!"), ui::MessageKind::Information);
        return;
    }
    // The setting alone decides here, whichever document was chosen. The text is swapped before
    // the parameters are filled, so the values go to the query that will run. Later clicks in this
    // window keep the swapped text.
    if (ValorConfiguracao("imprime_guia_transito").toString().trimmed() == QLatin1String("ex_impressao_guia_transito_velcaro"))
        Q_Relatorio->sql().setText(Q_RelatorioCaldrun->sql().text());
    Q_Relatorio->close();
    // Despite its name the parameter takes the note's sequential key, which the SQL compares with
    // SEQUENCIAL_NOTA_SAIDA, not the note number.
    Q_Relatorio->paramByName("NOTA_SAIDA").setAsFloat(sequencialNotaSaida_);
    Q_Relatorio->paramByName("MEIO_TRANSPORTE").setAsString(edMeioTransporte->text());
    Q_Relatorio->paramByName("PLACA_VEICULO").setAsString(edPlaca->text());
    Q_Relatorio->paramByName("NUMERO_LACRE").setAsString(edNumeroLacre->text());
    Q_Relatorio->open();
    // The SQL takes notes with SITUACAO = 'I', so a note in another state ends here like one
    // without items.
    if (Q_Relatorio->isEmpty()) {
        ui::showMessage(QStringLiteral("Não há produtos para imprimir!"), ui::MessageKind::Error);
        ui::silentAbort();
    }
    visualiza_ = Sender == B_Visualiza;
    if (rgTipoDocumento->itemIndex() == 0)
        ImprimeGuiaTransito();
    else
        ImprimeCertificadoSanitario();
}

// Certificate and guide share imprime and differ in the configuration column that names the
// routine and in the guia flag, which selects the page table and the document index.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeCertificadoSanitario() {
    imprime("imprime_certificado_inspecao", false);
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeGuiaTransito() { imprime("imprime_guia_transito", true); }

// Runs the configured routine on data lent through a temporary certificate window. A blank or
// unregistered routine name raises ErroCarregandoDll in executaLayout, before a printer is opened,
// and ends in the message below; errors of other types pass to the caller.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::imprime(const char* colunaConfiguracao, bool guia) {
    const QString nome = ValorConfiguracao(QString::fromLatin1(colunaConfiguracao)).toString().trimmed();
    try {
        if (guia && guiaComestivel(nome)) layout_comestivel = VerificaProdutoComestivelNaoComestivel();
        // The layouts read a certificate window: this window's rows, parameters and printer, handed over
        // slot by slot; the note's order is the selection (key 0 and Q_Pedidos).
        TF_CertificadoInspecao janela(this);
        // The window carries data and is not meant to be seen. It ends with this block, so the
        // values needed later are copied back below.
        janela.setVisible(false);
        janela.RDprint1 = &RDprint1;
        // Both slots share one printer, so a layout registered for printer 2, such as the
        // tamaru_para certificate, prints on this window's printer too.
        janela.RDprint2 = &RDprint1;
        janela.Q_RelatorioCertificado->setSql(Q_Relatorio->sql().text());
        // Matching by position works because both queries hold the same SQL, so their parameters
        // come in the same order; with different texts the values could land in the wrong ones.
        janela.Q_RelatorioCertificado->params().assignValuesByPosition(Q_Relatorio->params());
        janela.Q_RelatorioCertificado->open();
        db::Query& r = *janela.Q_RelatorioCertificado;
        // Taken from the first row, which is enough because the query filters by one note key. A
        // note without an order gives null.
        const QVariant pedido = r.fieldByName("SEQUENCIAL_PEDIDO").value();
        // Key 0 may still hold orders from an earlier use, so it is emptied first; without an
        // order it stays empty.
        LimpaClausulaIn(0);
        if (!pedido.isNull()) InsereClausulaIn(0, pedido.toDouble());
        janela.Q_Pedidos->setSql("SELECT P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, P.CODIGO_EMPRESA, P.OBSERVACAO_CERTIFICADO\n"
                                 "  FROM KORVA_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO");
        // A null order matches no row, as SQL equality with NULL is never true, so Q_Pedidos is
        // then empty and no grid row is selected.
        janela.Q_Pedidos->paramByName("SEQUENCIAL_PEDIDO").setValue(pedido);
        janela.Q_Pedidos->open();
        if (!janela.Q_Pedidos->isEmpty()) janela.DBGrid2->selectRow(0);
        for (db::Query* q : {janela.Q_Empresa, janela.Q_Verifica_Imprime_Dados}) {
            q->paramByName("CODIGO_EMPRESA").setAsFloat(codigoEmpresa_);
            q->open();
        }
        janela.MovrenRadioGroup1->setItemIndex(guia ? 0 : 1);
        janela.edSerie->setText(edSerie->text());
        janela.edGrau1->setText(edGrau1->text());
        janela.edGrau2->setText(edGrau2->text());
        janela.edVias->setValue(edVias->value());
        janela.MovrenDateTimeEdit3->setText(MovrenDateTimeEdit3->text());
        janela.edtEstabelecimentoOrigem->setText(edtEstabelecimentoOrigem->text());
        janela.EdtSIF->setText(EdtSif->text());
        janela.Memo1->setText(Memo1->text());
        janela.Contador_Diversos = 1;
        // The note number serves as document number for guide and certificate alike; the
        // conversion drops any fraction.
        janela.Numero_Documento = int(notaSaida_);
        janela.Col = Col;
        janela.layout_comestivel = layout_comestivel;
        totaisRelatorio(janela);
        Total_Quantidade = janela.Total_Quantidade;
        Total_Peso = janela.Total_Peso;
        // The SQL has already reduced mixed consignees and destinations to DIVERSOS, so each
        // starting value is the note's own text or that word. This window's fields and the lent
        // ones are set together.
        janela.Consignatario_Ini = Consignatario_Ini = r.fieldByName("CONSIGNATARIO").asString();
        janela.Destino_Ini = Destino_Ini = r.fieldByName("DESTINO").asString();
        // The callback runs after the layout row's geometry and before the printer opens, so the
        // page chosen here wins. executaLayout looks the routine up first, so a row in the tables
        // above does not make an unregistered routine printable.
        executaLayout(nome, janela, visualiza_, [&](report::TextPrinter& p) {
            dimensiona(p, nome, guia, layout_comestivel);
        });
        // If executaLayout raises, these members keep their previous values.
        Consignatario_Fim = janela.Consignatario_Fim;
        Destino_Fim = janela.Destino_Fim;
        ImprimeDiversos = janela.ImprimeDiversos;
        ChecouDiversos = janela.ChecouDiversos;
        Total_Formulario_Qtde = janela.Total_Formulario_Qtde;
        Total_Formulario_Peso = janela.Total_Formulario_Peso;
    } catch (const ErroCarregandoDll&) {
        ui::showMessage(guia ? QStringLiteral("Não foi possível executar a impressão da(s) guia(s) de transito!")
                             : QStringLiteral("Não foi possível executar a impressão do(s) certificado(s) sanitário!"),
                        ui::MessageKind::Error);
    }
}

// Returns the highest COMESTIVEL among the note's products: DISTINCT with descending order puts it
// first, so products with 0, 0 and 1 give the rows 1 and 0 and the result 1. Null counts as 0.
// Items whose code is not in PRODUTO drop out of the join, so a note with such items alone is
// treated as empty.
int TF_Rel_Nota_Avulsa_Certificado_Inspecao::VerificaProdutoComestivelNaoComestivel() {
    db::Query q;
    q.setSql("SELECT /*PRG#8939*/ DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL \n"
             "  FROM KORVA_MAT.NOTA_SAIDA NOTA, KORVA_MAT.ITEM_NOTA_SERVICO ITEM, KORVA_VEN.PRODUTO PROD\n"
             " WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA\n"
             "   AND ITEM.CODIGO_PRODUTO = PROD.CODIGO_PRODUTO\n"
             "   AND NOTA.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
             " ORDER BY 1 DESC");
    q.paramByName("SEQUENCIAL_NOTA_SAIDA").setAsFloat(sequencialNotaSaida_);
    q.open();
    if (q.isEmpty()) {
        ui::showMessage(QStringLiteral("Não há produtos para imprimir!"), ui::MessageKind::Error);
        ui::silentAbort();
    }
    return int(q.fieldByName("COMESTIVEL").asInteger());
}
