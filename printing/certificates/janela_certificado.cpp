/*
 * Builds the two windows that print sanitary certificates and transit guides: one for the orders
 * of a load, one for items typed by hand. The first writes the ticked orders to KORVA.CLAUSULA_IN
 * under key 0, reopens the report query over that list and hands the chosen layout to
 * executaLayout. The second keeps its items in a database table, edits them one statement at a
 * time and goes to executaLayoutAvulso. The layouts read the window's controls and queries
 * directly, so both must be filled before the call. Each window fills its layout list when shown
 * and frees its own queries at the end.
 */
#include "printing/certificates/janela_certificado.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/korva.h"
#include "framework/korva_documentos.h"
#include "platform/db/query.h"
#include "platform/db/settings.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"
#include "printing/certificates/layouts_impressao.h"
#include "printing/certificates/rotinas_certificado.h"

// Layouts write their running consignee, destination and totals through this pointer, so it must
// be set while they print. The constructor does not set it; the destructor clears it only if it
// still points to the window being destroyed.
TF_CertificadoInspecao* F_CertificadoInspecao = nullptr;
TF_CertificadoInspecaoAvulsa* F_CertificadoInspecaoAvulsa = nullptr;

namespace {


ui::SpeedButton* botao(QBoxLayout* linha, QWidget* dono, const QString& nome, const QString& rotulo) {
    auto* b = new ui::SpeedButton(dono, nome, rotulo);
    linha->addWidget(b);
    return b;
}

// The failure message of a layout the table does not have, by document.
void imprimeOuAvisa(const std::function<void()>& impressao, bool guia) {
    // Only ErroCarregandoDll is turned into a message; any other exception goes on to the caller.
    // The guia flag changes nothing but the wording.
    try {
        impressao();
    } catch (const ErroCarregandoDll&) {
        ui::showMessage(guia ? QStringLiteral("Não foi possível executar a impressão da(s) guia(s) de transito!")
                             : QStringLiteral("Não foi possível executar a impressão do(s) certificado(s) sanitário!"),
                        ui::MessageKind::Error);
    }
}

// The layouts by the names the staff know; each item keeps its routine's name.
void preencheLayouts(ui::ComboBox* combo, std::optional<FormaLayout> forma) {
    // The list is filled again each time a window is shown, so without the clearing the names
    // would pile up.
    combo->clear();
    // No forma means that all layouts are listed. The result of buscaLayout is used without a
    // test, so every name given by nomesLayouts has to be found by it.
    for (const QString& n : nomesLayouts())
        if (!forma || buscaLayout(n)->forma == *forma) combo->addItem(nomeLayoutUsuario(n), n);
}

// The routine of the layout chosen.
QString layoutEscolhido(const ui::ComboBox* combo) {
    // The routine name is kept as the item's object, because the visible text is only the users'
    // name for it. With nothing chosen the result is an empty name, which the callers pass on to
    // buscaLayout and to the print call.
    return combo->itemIndex() < 0 ? QString() : combo->itemObject(combo->itemIndex()).toString();
}

// The plant prints on its own forms: the layout configured for the document comes chosen, and the user
// picks another only for a form the configuration does not name.
void escolheConfigurado(ui::ComboBox* combo, bool guia) {
    const QString nome =
        ValorConfiguracao(guia ? ImprimeGuiaTransito.coluna : ImprimeCertificadoInspecao.coluna).toString().trimmed();
    // The search goes by routine name among the items already in the list, so the combo has to be
    // filled first. A configured layout of another form is not found, and the current choice then
    // stays as it was.
    const int i = combo->findData(nome);
    if (i >= 0) combo->setItemIndex(i);
}

}  // namespace

// --- TF_CertificadoInspecao -------------------------------------------------------------------------------

TF_CertificadoInspecao::TF_CertificadoInspecao(QWidget* owner, const QString& name) : ui::Form(owner, name) {
    setCaption(QStringLiteral("Certificado de Inspeção"));
    impressora1_.TamanhoQteLinhas = 44;
    impressora1_.TamanhoQteColunas = 136;
    impressora1_.TamanhoQteLPP = report::Lpp::Seis;
    impressora1_.FonteTamanhoPadrao = report::Cpp::S17cpp;
    // 50 lines at 10 characters per inch; 136 columns (not the 92 of the paper's width at that pitch) so
    // that the first-generation layouts' cells, up to column 126 in the compressed style, are not refused.
    impressora2_.TamanhoQteLinhas = 50;
    impressora2_.TamanhoQteColunas = 136;
    impressora2_.TamanhoQteLPP = report::Lpp::Seis;
    impressora2_.FonteTamanhoPadrao = report::Cpp::S10cpp;
    // Both pointers aim at members of this window: they live exactly as long as it does and must
    // not be deleted. Layouts such as Wistrel and Zarembo print through RDprint1.
    RDprint1 = &impressora1_;
    RDprint2 = &impressora2_;

    Q_Empresa = new db::Query;
    Q_Empresa->objectName = "Q_Empresa";
    // Waits for the company of the load, which the search supplies, and is therefore not opened
    // here.
    Q_Empresa->setSql("SELECT E.CIDADE || ' - ' || E.UF CIDADE, E.RAZAO_SOCIAL NOME_EMPRESA, E.CODIGO_EMPRESA\n"
                      "  FROM KORVA_FIS.EMPRESA E\n"
                      " WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA");
    Q_RelatorioCertificado = new db::Query;
    Q_RelatorioCertificado->objectName = "Q_RelatorioCertificado";
    // The report has no parameters: its selection is the key 0 list, so it gives the right orders
    // only when opened after that list has been written.
    Q_RelatorioCertificado->setSql(sqlRelatorio());
    Q_Pedidos = new db::Query;
    Q_Pedidos->objectName = "Q_Pedidos";
    // The outer join keeps an order in the grid even when its customer is not found; the name is
    // then null.
    Q_Pedidos->setSql("SELECT P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, C.RAZAO_SOCIAL CLIENTE, P.CODIGO_EMPRESA,\n"
                      "       P.OBSERVACAO_CERTIFICADO\n"
                      "  FROM KORVA_VEN.PEDIDO P\n"
                      "  LEFT JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
                      " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
                      " ORDER BY P.SEQUENCIAL_PEDIDO");
    DS_Pedidos = new db::DataSource(Q_Pedidos);
    Q_Verifica_Imprime_Dados = new db::Query;
    Q_Verifica_Imprime_Dados->objectName = "Q_Verifica_Imprime_Dados";
    Q_Verifica_Imprime_Dados->setSql(
        "SELECT IMPRIME_DADOS_CERTIFICADO, SOMA_FRETE_NOTA, CODIGO_EMPRESA\n"
        "  FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    // Reads the same key 0 list as the report, so it too has to be opened after the ticked orders
    // are written. The window only prepares and frees it.
    Q_SIF = new db::Query;
    Q_SIF->objectName = "Q_SIF";
    Q_SIF->setSql("SELECT DISTINCT LE.CODIGO_SIF SIF\n"
                  "  FROM KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.ITEM_PEDIDO_LOTE IPL, KORVA_PCP.LOTE_ENTRADA LE\n"
                  " WHERE IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO\n"
                  "   AND IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE\n"
                  "   AND LE.CODIGO_SIF IS NOT NULL\n"
                  "   AND IP.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)\n"
                  " ORDER BY 1");

    auto* coluna = new QVBoxLayout(this);
    auto* l0 = ui::addRow(coluna);
    edRomaneio = ui::labelledEdit(l0, this, "edRomaneio", "Romaneio");
    B_Pesquisa = botao(l0, this, "B_Pesquisa", "&Pesquisa");
    edNumeroDocumento = ui::labelledEdit(l0, this, "edNumeroDocumento", "Número do Documento");
    cbLayout = ui::labelled(l0, "Layout", new ui::ComboBox(this, "cbLayout"), 1);
    cbLayout->setMinimumContentsLength(44);  // the longest layout name reads whole
    DBGrid2 = new ui::DBGrid(this, "DBGrid2");
    // Several orders can go into one print; the ticks are kept as bookmarks of Q_Pedidos, which
    // the print handler walks through.
    DBGrid2->setMultiSelect(true);
    DBGrid2->setReadOnly(true);
    DBGrid2->setDataSource(DS_Pedidos);
    coluna->addWidget(DBGrid2);
    MovrenRadioGroup1 = new ui::RadioGroup(this, "MovrenRadioGroup1", "Documento");
    MovrenRadioGroup1->setColumns(3);
    // The order of the items matters: position 0 is tested elsewhere as the transit guide, and
    // position 1 is chosen below as the starting document. Putting a new item in front would shift
    // both.
    MovrenRadioGroup1->setItems({"Guia de Trânsito", "Certificado Sanitário", "Certificado Adicional"});
    MovrenRadioGroup1->setItemIndex(1);
    coluna->addWidget(MovrenRadioGroup1);
    auto* l1 = ui::addRow(coluna);
    edSerie = ui::labelledEdit(l1, this, "edSerie", "Série", "1");
    edGrau1 = ui::labelledEdit(l1, this, "edGrau1", "Graus", "0");
    edGrau2 = ui::labelledEdit(l1, this, "edGrau2", "", "GRAUS");
    edVias = ui::labelled(l1, "Vias", new ui::NumericEdit(this, "edVias"));
    edVias->decimalPlaces = 0;
    edVias->setDisplayFormat(",0");
    // Three copies are the starting value; the Wistrel layout prints the number of copies only
    // when it is above zero.
    edVias->setValue(3);
    MovrenDateTimeEdit3 = ui::labelled(l1, "Hora Lacre", new ui::TimeEdit(this, "MovrenDateTimeEdit3"));
    EdtSIF = ui::labelledEdit(l1, this, "EdtSIF", "SIF");
    auto* l2 = ui::addRow(coluna);
    edit_notas = ui::labelledEdit(l2, this, "edit_notas", "Notas");
    edit_consignatario = ui::labelledEdit(l2, this, "edit_consignatario", "Consignatário");
    edit_destino = ui::labelledEdit(l2, this, "edit_destino", "Destino");
    edit_data_emissao = ui::labelled(l2, "Emissão", new ui::DateEdit(this, "edit_data_emissao"));
    auto* l3 = ui::addRow(coluna);
    edit_remetente = ui::labelledEdit(l3, this, "edit_remetente", "Remetente");
    edit_embarcador = ui::labelledEdit(l3, this, "edit_embarcador", "Embarcador");
    CheckBox1 = new ui::CheckBox(this, "CheckBox1", "Imprime Data de Validade");
    l3->addWidget(CheckBox1);
    CheckBox2 = new ui::CheckBox(this, "CheckBox2", "Com Desdobramento de Transferência");
    l3->addWidget(CheckBox2);
    auto* l4 = ui::addRow(coluna);
    edtPontoEmbarque = ui::labelledEdit(l4, this, "edtPontoEmbarque", "Ponto de Embarque");
    edtMarca = ui::labelledEdit(l4, this, "edtMarca", "Marca");
    edtEstabelecimentoOrigem = ui::labelledEdit(l4, this, "edtEstabelecimentoOrigem", "Estabelecimento de Origem");
    edtRemetente = ui::labelledEdit(l4, this, "edtRemetente", "Remetente");
    edtEmbarcador = ui::labelledEdit(l4, this, "edtEmbarcador", "Embarcador");
    // The typed parties and the transfer split hold names: room for one to be read whole.
    for (ui::Edit* e : {edit_remetente, edit_embarcador, edtPontoEmbarque, edtMarca, edtEstabelecimentoOrigem,
                        edtRemetente, edtEmbarcador})
        e->setMinimumWidth(110);
    auto* l5 = ui::addRow(coluna);
    edObsGeral = ui::labelledEdit(l5, this, "edObsGeral", "Observação Geral");
    edObsGeral->setCharCase(ui::CharCase::Upper);
    auto* l6 = ui::addRow(coluna);
    Memo1 = ui::labelled(l6, "Observações Corpo", new ui::Memo(this, "Memo1"), 1);
    Memo1->wrapColumns = kLarguraMemo;
    DBMemo1 = ui::labelled(l6, "Observação do Pedido", new ui::DBMemo(this, "DBMemo1"), 1);
    // Tied to the orders' source, so the text follows the grid's current row and not the ticked
    // ones.
    DBMemo1->bind(DS_Pedidos, "OBSERVACAO_CERTIFICADO");
    DBMemo1->setReadOnly(true);
    auto* l7 = ui::addRow(coluna);
    B_Visualiza = botao(l7, this, "B_Visualiza", "&Visualiza");
    B_Imprime = botao(l7, this, "B_Imprime", "&Imprime");
    B_Sair = botao(l7, this, "B_Sair", "&Sair");
    l7->addStretch();

    B_Pesquisa->onClick = [this](QObject*) { B_PesquisaClick(); };
    // Preview and print share one handler, which tells them apart by the sender; that is why these
    // two pass the object on while the others drop it.
    B_Visualiza->onClick = [this](QObject* s) { B_VisualizaClick(s); };
    B_Imprime->onClick = [this](QObject* s) { B_VisualizaClick(s); };
    B_Sair->onClick = [this](QObject*) { closeForm(); };
    // Changing the document only proposes the layout configured for it. The list is not filtered,
    // so a layout of the other document can still be picked.
    MovrenRadioGroup1->onClick = [this](QObject*) { escolheConfigurado(cbLayout, MovrenRadioGroup1->itemIndex() == 0); };
    onShow = [this](ui::Form&) {
        // The filling has to come first, since the configured layout is looked up among the items
        // of the combo.
        preencheLayouts(cbLayout, FormaLayout::Janela);
        escolheConfigurado(cbLayout, MovrenRadioGroup1->itemIndex() == 0);
    };
    finishCreate();
}

TF_CertificadoInspecao::~TF_CertificadoInspecao() {
    if (F_CertificadoInspecao == this) F_CertificadoInspecao = nullptr;
    // The bound controls go first, then the source, then the queries. Left to the base class, the
    // memo and the grid would be destroyed after this body, when the source they are tied to no
    // longer exists.
    delete DBMemo1;
    DBMemo1 = nullptr;
    delete DBGrid2;
    DBGrid2 = nullptr;
    delete DS_Pedidos;
    for (db::Query* q : {Q_Empresa, Q_RelatorioCertificado, Q_Pedidos, Q_Verifica_Imprime_Dados, Q_SIF}) delete q;
}

// Gives a subquery for use inside another select, which must supply the aliases PED and PROD. It
// takes the earliest and latest dates of the product's lots in the order: production from D1 to D2
// with the single validity V reads "PRODUÇÃO: D1 A D2 VALIDADE: V". Equal dates are written once,
// a missing kind is left out, and the outer TRIM removes the blank that then remains, so without
// dates the result is null.
QString TF_CertificadoInspecao::sqlProducaoValidade() {
    return QStringLiteral(
        "(SELECT TRIM(NVL2(MIN(LE.DATA_PRODUCAO), 'PRODUÇÃO: ' || TO_CHAR(MIN(LE.DATA_PRODUCAO), "
        "'DD/MM/YYYY') || CASE WHEN MAX(LE.DATA_PRODUCAO) > MIN(LE.DATA_PRODUCAO) THEN ' A ' || "
        "TO_CHAR(MAX(LE.DATA_PRODUCAO), 'DD/MM/YYYY') ELSE '' END, '') || ' ' || NVL2(MIN(LE.DATA_VALIDADE), "
        "'VALIDADE: ' || TO_CHAR(MIN(LE.DATA_VALIDADE), 'DD/MM/YYYY') || CASE WHEN MAX(LE.DATA_VALIDADE) > "
        "MIN(LE.DATA_VALIDADE) THEN ' A ' || TO_CHAR(MAX(LE.DATA_VALIDADE), 'DD/MM/YYYY') ELSE '' END, '')) "
        "FROM KORVA_VEN.ITEM_PEDIDO IP JOIN KORVA_VEN.ITEM_PEDIDO_LOTE IPL ON IPL.SEQUENCIAL_ITEM_PEDIDO = "
        "IP.SEQUENCIAL_ITEM_PEDIDO JOIN KORVA_PCP.LOTE_ENTRADA LE ON LE.ID_ITEM_PEDIDO_LOTE = "
        "IPL.ID_ITEM_PEDIDO_LOTE WHERE IP.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO AND IP.SEQUENCIAL_PRODUTO "
        "= PROD.SEQUENCIAL_PRODUTO)");
}

// The aliases are what the layouts ask for by name, so renaming one breaks them. Two notes of one
// order with 10 and 5 of a product become one row of 15, while NOTAS reads "100 a 105" for the
// whole selection, or just "100" when there is one number. A column added outside an aggregate
// must also enter the GROUP BY, as must PED and PROD columns used by the dates subquery. The outer
// joins keep notes without a customer or a load.
QString TF_CertificadoInspecao::sqlRelatorio() {
    // One row per product of each order's outgoing notes (generated or issued); the consignee and the
    // destination are the row's customer, NOTAS the first and last note numbers of the whole selection.
    return QString(
        "SELECT NVL(PROD.DESCRICAO_CERTIFICADO, NVL(PROD.DESCRICAO_FATURAMENTO, PROD.DESCRICAO)) DESCRICAO,\n"
        "       SUM(ITEM.PESO) PESO, SUM(ITEM.QUANTIDADE) QUANTIDADE, PROD.ESPECIE_VOLUME NATUREZA_VOLUME,\n"
        "       (SELECT CASE WHEN MIN(N2.NOTA_SAIDA) = MAX(N2.NOTA_SAIDA) THEN TO_CHAR(MIN(N2.NOTA_SAIDA))\n"
        "                    ELSE MIN(N2.NOTA_SAIDA) || ' a ' || MAX(N2.NOTA_SAIDA) END\n"
        "          FROM KORVA_MAT.NOTA_SAIDA N2\n"
        "         WHERE N2.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)\n"
        "           AND N2.SITUACAO IN ('G', 'I')) NOTAS,\n"
        "       CLI.RAZAO_SOCIAL CONSIGNATARIO, CLI.CIDADE || ' - ' || CLI.UF DESTINO,\n"
        "       EMP.RAZAO_SOCIAL REMETENTE, EMP.RAZAO_SOCIAL EMBARCADOR,\n"
        "       EMP.CIDADE || ' - ' || EMP.UF PONTO_EMBARQUE, EMP.CIDADE CIDADE,\n"
        "       MAX(NVL(NOTA.MARCA, ' ')) MARCA, EMP.ESTABELECIMENTO_ORIGEM,\n"
        "       NVL(PROD.SIF, EMP.SIF) SIF, EMP.SIF SIF_EMPRESA,\n"
        "       ROM.NUMERO_LACRE, TO_CHAR(ROM.DATA_SAIDA, 'HH24:MI') HORA_LACRE,\n"
        "       " + QString::fromLatin1(kSqlMeioTransporte) + " MEIO_TRANSPORTE,\n"
        "       ROM.PLACA_VEICULO,\n"
        "       ROM.PLACA_VEICULO || NVL2(ROM.PLACA_REBOQUE_1, '/' || ROM.PLACA_REBOQUE_1, '') PLACAS,\n"
        "       MAX(NOTA.DATA_EMISSAO) DATA_EMISSAO, PED.OBSERVACAO_CERTIFICADO,\n"
        "       PROD.SEQUENCIAL_PRODUTO, PED.SEQUENCIAL_PEDIDO, PROD.CODIGO_PRODUTO,\n"
        "       " + sqlProducaoValidade() + " PRODUCAO_VALIDADE_PRODUTO,\n"
        "       EMP.NOME_FANTASIA, EMP.CODIGO_EMPRESA,\n"
        "       SUM(ITEM.QUANTIDADE) NUMERO_VOLUMES, PROD.ESPECIE_VOLUME EMBALAGEM, COUNT(*) QTDE_ITEM_NOTA\n"
        "  FROM KORVA_MAT.NOTA_SAIDA NOTA\n"
        "  JOIN KORVA_VEN.PEDIDO PED ON PED.SEQUENCIAL_PEDIDO = NOTA.SEQUENCIAL_PEDIDO\n"
        "  JOIN KORVA_VEN.ITEM_SAIDA_PRODUTO ITEM ON ITEM.SEQUENCIAL_NOTA_SAIDA = NOTA.SEQUENCIAL_NOTA_SAIDA\n"
        "  JOIN KORVA_VEN.PRODUTO PROD ON PROD.SEQUENCIAL_PRODUTO = ITEM.SEQUENCIAL_PRODUTO\n"
        "  JOIN KORVA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = NOTA.CODIGO_EMPRESA\n"
        "  LEFT JOIN KORVA_FIN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = NOTA.CODIGO_CLIENTE\n"
        "  LEFT JOIN KORVA_VEN.ROMANEIO ROM ON ROM.SEQUENCIAL_ROMANEIO = NOTA.SEQUENCIAL_ROMANEIO\n"
        " WHERE NOTA.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)\n"
        "   AND NOTA.SITUACAO IN ('G', 'I')\n"
        " GROUP BY PED.SEQUENCIAL_PEDIDO, PROD.SEQUENCIAL_PRODUTO, PROD.CODIGO_PRODUTO, PROD.DESCRICAO_CERTIFICADO,\n"
        "          PROD.DESCRICAO_FATURAMENTO, PROD.DESCRICAO, PROD.ESPECIE_VOLUME, PROD.SIF, CLI.RAZAO_SOCIAL,\n"
        "          CLI.CIDADE, CLI.UF, EMP.RAZAO_SOCIAL, EMP.CIDADE, EMP.UF, EMP.ESTABELECIMENTO_ORIGEM, EMP.SIF,\n"
        "          EMP.NOME_FANTASIA, EMP.CODIGO_EMPRESA, ROM.NUMERO_LACRE, ROM.DATA_SAIDA, ROM.CODIGO_VEICULO,\n"
        "          ROM.PLACA_VEICULO, ROM.PLACA_REBOQUE_1, PED.OBSERVACAO_CERTIFICADO\n"
        " ORDER BY PED.SEQUENCIAL_PEDIDO, 1");
}

void TF_CertificadoInspecao::B_PesquisaClick() {
    bool ok = false;
    // Empty text fails the conversion as letters do, so both end in the message and leave the
    // previous search untouched.
    const double romaneio = edRomaneio->text().trimmed().toDouble(&ok);
    if (!ok) {
        ui::showMessage(QStringLiteral("Informe o romaneio!"), ui::MessageKind::Information);
        return;
    }
    // The ticks belong to the rows of the load searched before: a new search starts with none, or the
    // print would go to orders the grid no longer shows.
    DBGrid2->clearSelectedRows();
    // The query is closed before its parameter changes, so that the opening runs it again for the
    // new load.
    Q_Pedidos->close();
    Q_Pedidos->paramByName("SEQUENCIAL_ROMANEIO").setValue(romaneio);
    Q_Pedidos->open();
    // The company comes from the load itself. A load that is not found gives null, and the queries
    // below then use the current company instead.
    const QVariant empresa = BuscaValor("KORVA_VEN.ROMANEIO", "CODIGO_EMPRESA", "SEQUENCIAL_ROMANEIO", {}, romaneio);
    // One loop serves both queries because they name their parameter alike; a rename in one of the
    // SQL texts would have to be made in both.
    for (db::Query* q : {Q_Empresa, Q_Verifica_Imprime_Dados}) {
        q->close();
        q->paramByName("CODIGO_EMPRESA").setValue(empresa.isNull() ? EmpresaAtual() : empresa);
        q->open();
    }
}

void TF_CertificadoInspecao::B_VisualizaClick(QObject* Sender) {
    // The active test comes first because before any search the query is closed and has no orders
    // to tick.
    if (!Q_Pedidos->active() || DBGrid2->selectedRows().isEmpty()) {
        ui::showMessage(QStringLiteral("Selecione o(s) pedido(s) para imprimir!"), ui::MessageKind::Information);
        return;
    }
    bool ok = false;
    // The number must be a whole one: "12" is taken, while "12a" and empty text stop here, before
    // anything is written to the selection list.
    const int numero = edNumeroDocumento->text().trimmed().toInt(&ok);
    if (!ok) {
        ui::showMessage(QStringLiteral("Informe o número do documento!"), ui::MessageKind::Information);
        return;
    }
    // Key 0: the ticked orders (the current row of Q_Pedidos is kept).
    const db::Bookmark atual = Q_Pedidos->bookmark();
    // Clearing comes before the inserts, or the orders of an earlier print would stay in the list
    // and be printed along with these.
    LimpaClausulaIn(0);
    // Reading the order number needs the query to stand on the ticked row, so the loop moves the
    // cursor; the bookmark taken above brings it back afterwards.
    for (const db::Bookmark& b : DBGrid2->selectedRows()) {
        Q_Pedidos->gotoBookmark(b);
        InsereClausulaIn(0, Q_Pedidos->fieldByName("SEQUENCIAL_PEDIDO").asFloat());
    }
    Q_Pedidos->gotoBookmark(atual);
    Numero_Documento = numero;
    Col = 0;
    // Counts the generated or issued notes of the selection, the same two situations that the
    // report takes. It has to follow the inserts, since it reads the list they wrote.
    Contador_Diversos = AbreQuery("SELECT COUNT(*) N FROM KORVA_MAT.NOTA_SAIDA WHERE SITUACAO IN ('G', 'I') AND "
                                  "SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)")
                            ->fieldByName("N")
                            .asInteger();
    // One edible product is enough: flags 0, 1 and 0 give 1. The inner NVL counts a missing flag
    // as 0, and the outer one gives 0 when the selection has no items at all.
    layout_comestivel = int(AbreQuery("SELECT NVL(MAX(NVL(PROD.COMESTIVEL, 0)), 0) C FROM KORVA_MAT.NOTA_SAIDA N, "
                                      "KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_VEN.PRODUTO PROD "
                                      "WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA AND "
                                      "PROD.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND N.SEQUENCIAL_PEDIDO IN "
                                      "(SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)")
                                ->fieldByName("C")
                                .asInteger());
    // Closing first forces a new read; a query left open from the last print would still hold that
    // selection's rows.
    Q_RelatorioCertificado->close();
    Q_RelatorioCertificado->open();
    totaisRelatorio(*this);
    // The starting consignee and destination are taken from the report's current row before the
    // layout runs, since layouts walk through the query and write to the window themselves.
    Consignatario_Ini = Q_RelatorioCertificado->fieldByName("CONSIGNATARIO").asString();
    Destino_Ini = Q_RelatorioCertificado->fieldByName("DESTINO").asString();
    const QString nome = layoutEscolhido(cbLayout);
    // A null result is allowed here: the test of l below then picks the certificate's wording for
    // the message, and the empty or unknown name still goes to executaLayout.
    const LayoutImpressao* l = buscaLayout(nome);
    // The references captured are good because the function runs inside this call. The last
    // argument is true for a preview and false for the print button.
    imprimeOuAvisa([&] { executaLayout(nome, *this, Sender == B_Visualiza); },
                   l && l->documento == DocumentoLayout::Guia);
}

// --- TF_CertificadoInspecaoAvulsa --------------------------------------------------------------------------

TF_CertificadoInspecaoAvulsa::TF_CertificadoInspecaoAvulsa(QWidget* owner, const QString& name) : ui::Form(owner, name) {
    setCaption(QStringLiteral("Certificado Inspeção Avulsa"));
    impressora_.TamanhoQteLinhas = 44;
    impressora_.TamanhoQteColunas = 136;
    impressora_.FonteTamanhoPadrao = report::Cpp::S17cpp;
    // Points at a member of the window, so it needs no deletion and is not to be used after the
    // window is gone.
    RDprint1 = &impressora_;
    Q_Certificado_Avulsa = new db::Query;
    Q_Certificado_Avulsa->objectName = "Q_Certificado_Avulsa";
    // ROWID is selected as LINHA because it is the key by which the change and delete statements
    // find their row. The description comes from the product's certificate composition, else from
    // its certificate text, else from its billing text.
    Q_Certificado_Avulsa->setSql(
        "SELECT T.ROWID LINHA, T.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO,\n"
        "       NVL(C.DESCRICAO, NVL(P.DESCRICAO_CERTIFICADO, P.DESCRICAO_FATURAMENTO)) DESCRICAO,\n"
        "       T.PESO, T.VOLUME, T.NATUREZA\n"
        "  FROM KORVA_VEN.TEMP_CERTIFICADO_AVULSA T\n"
        "  JOIN KORVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = T.SEQUENCIAL_PRODUTO\n"
        "  LEFT JOIN KORVA_VEN.COMPOSICAO_CERTIFICADO C ON C.SEQUENCIAL_PRODUTO = T.SEQUENCIAL_PRODUTO\n"
        " ORDER BY T.ROWID");
    Q_Empresa = new db::Query;
    Q_Empresa->objectName = "Q_Empresa";
    Q_Empresa->setSql("SELECT E.CIDADE || ' - ' || E.UF DESCRICAO_CIDADE FROM KORVA_FIS.EMPRESA E\n"
                      " WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA");

    // The plant's own texts of the form come from the settings.
    auto texto = [](const char* chave) { return korva::setting(QStringLiteral("certificados/") + chave).toString(); };
    auto* coluna = new QVBoxLayout(this);
    auto* l0 = ui::addRow(coluna);
    Edit8 = ui::labelledEdit(l0, this, "Edit8", "Nota Fiscal Nº ");
    Edit9 = ui::labelledEdit(l0, this, "Edit9", "Série", "1");
    Edit10 = ui::labelledEdit(l0, this, "Edit10", "Graus", "0");
    Edit11 = ui::labelledEdit(l0, this, "Edit11", "", "GRAUS");
    auto* l1 = ui::addRow(coluna);
    // These four texts start from the settings but remain editable; a change typed here is not
    // written back by this window.
    Edit12 = ui::labelledEdit(l1, this, "Edit12", "Ponto de Embarque:", texto("avulsoPontoEmbarque"));
    Edit13 = ui::labelledEdit(l1, this, "Edit13", "Remetente:", texto("avulsoRemetente"));
    Edit14 = ui::labelledEdit(l1, this, "Edit14", "Estabelecimento de Origem:", texto("avulsoEstabelecimentoOrigem"));
    Edit15 = ui::labelledEdit(l1, this, "Edit15", "Embarcador:", texto("avulsoEmbarcador"));
    auto* l2 = ui::addRow(coluna);
    Edit2 = ui::labelledEdit(l2, this, "Edit2", "Consignatário:");
    Edit3 = ui::labelledEdit(l2, this, "Edit3", "Meio de Transporte:", "PLACA: ");
    Edit4 = ui::labelledEdit(l2, this, "Edit4", "Destino:");
    auto* l3 = ui::addRow(coluna);
    Edit5 = ui::labelledEdit(l3, this, "Edit5", "Hora de Lacração do veículo:", "00:00:00");
    Edit6 = ui::labelledEdit(l3, this, "Edit6", "Nº do Lacre:");
    Edit7 = ui::labelledEdit(l3, this, "Edit7", "Quantidade de via(s):", "03");
    // Only the header fields are forced to upper case; the product, the nature and the observation
    // keep what is typed.
    for (ui::Edit* e : {Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10, Edit11, Edit12, Edit13,
                        Edit14, Edit15})
        e->setCharCase(ui::CharCase::Upper);
    Memo1 = ui::labelled(ui::addRow(coluna), "Observação", new ui::Memo(this, "Memo1"), 1);
    Memo1->wrapColumns = TF_CertificadoInspecao::kLarguraMemo;
    auto* l4 = ui::addRow(coluna);
    edProduto = ui::labelledEdit(l4, this, "edProduto", "Produto");
    edPeso = ui::labelled(l4, "Peso", new ui::NumericEdit(this, "edPeso"));
    edPeso->decimalPlaces = 3;
    edVolume = ui::labelled(l4, "Volume", new ui::NumericEdit(this, "edVolume"));
    edNatureza = ui::labelledEdit(l4, this, "edNatureza", "Natureza");
    B_Inclui = botao(l4, this, "B_Inclui", "&Inclui");
    B_Altera = botao(l4, this, "B_Altera", "&Altera");
    B_Exclui = botao(l4, this, "B_Exclui", "&Exclui");
    // The source is made before the grid that shows it, and the destructor takes them down in the
    // opposite order.
    DS_Certificado_Avulsa = new db::DataSource(Q_Certificado_Avulsa);
    DBGrid1 = new ui::DBGrid(this, "DBGrid1");
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    DBGrid1->addColumn("CODIGO_PRODUTO", "Produto", 70);
    DBGrid1->addColumn("DESCRICAO", "Descrição", 360);
    DBGrid1->addColumn("PESO", "Peso", 100);
    DBGrid1->addColumn("VOLUME", "Volume", 80);
    DBGrid1->addColumn("NATUREZA", "Natureza", 160);
    DBGrid1->setDataSource(DS_Certificado_Avulsa);
    DBGrid1->setMinimumHeight(120);
    coluna->addWidget(DBGrid1, 1);
    auto* l5 = ui::addRow(coluna);
    cbLayout = ui::labelled(l5, "Layout", new ui::ComboBox(this, "cbLayout"), 1);
    B_Visualiza = botao(l5, this, "B_Visualiza", "&Visualiza");
    B_Imprime = botao(l5, this, "B_Imprime", "&Imprime");
    B_Sair = botao(l5, this, "B_Sair", "&Sair");

    B_Inclui->onClick = [this](QObject*) { B_IncluiClick(); };
    B_Altera->onClick = [this](QObject*) { B_AlteraClick(); };
    B_Exclui->onClick = [this](QObject*) { B_ExcluiClick(); };
    B_Visualiza->onClick = [this](QObject* s) { B_VisualizaClick(s); };
    B_Imprime->onClick = [this](QObject* s) { B_VisualizaClick(s); };
    B_Sair->onClick = [this](QObject*) { closeForm(); };
    // A click on an item puts it into the item fields, to be changed or deleted.
    DBGrid1->onCellClick = [this](ui::DBGrid&, int) {
        // With no items there is no row to read, so the click leaves what was typed in the fields
        // as it is.
        if (Q_Certificado_Avulsa->isEmpty()) return;
        edProduto->setText(Q_Certificado_Avulsa->fieldByName("CODIGO_PRODUTO").asString());
        edPeso->setValue(Q_Certificado_Avulsa->fieldByName("PESO").asFloat());
        edVolume->setValue(Q_Certificado_Avulsa->fieldByName("VOLUME").asFloat());
        edNatureza->setText(Q_Certificado_Avulsa->fieldByName("NATUREZA").asString());
    };
    onClose = [this](ui::Form&, ui::CloseAction&) {
        db::Query q;
        // There is no condition, so the whole list is emptied and not just one item: typed items
        // do not outlast the window, and whatever must be printed has to be printed before it
        // closes.
        q.setSql("DELETE FROM KORVA_VEN.TEMP_CERTIFICADO_AVULSA");
        q.execSQL();
        Q_Certificado_Avulsa->close();
    };
    onShow = [this](ui::Form&) {
        // Unlike the window of the orders, this one proposes no configured layout, so the combo is
        // left to the user.
        preencheLayouts(cbLayout, FormaLayout::Avulsa);
        Q_Empresa->close();
        // The parameter is set between closing and opening, so showing the window again picks up a
        // change of the current company.
        Q_Empresa->paramByName("CODIGO_EMPRESA").setValue(EmpresaAtual());
        Q_Empresa->open();
        Q_Certificado_Avulsa->close();
        Q_Certificado_Avulsa->open();
    };
    finishCreate();
}

TF_CertificadoInspecaoAvulsa::~TF_CertificadoInspecaoAvulsa() {
    if (F_CertificadoInspecaoAvulsa == this) F_CertificadoInspecaoAvulsa = nullptr;
    // Same order as in the other window: the grid before its source and the source before its
    // query, so that nothing is left tied to a freed object.
    delete DBGrid1;
    DBGrid1 = nullptr;
    delete DS_Certificado_Avulsa;
    delete Q_Certificado_Avulsa;
    delete Q_Empresa;
}

namespace {

// The product of the typed code; null (after the message, the focus on the code) when there is none.
QVariant produtoDigitado(TF_CertificadoInspecaoAvulsa& j) {
    // The search uses the code the user knows, without surrounding blanks, and returns the
    // internal key that the table stores.
    const QVariant produto =
        BuscaValor("KORVA_VEN.PRODUTO", "SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", {}, j.edProduto->text().trimmed());
    if (produto.isNull()) {
        ui::showMessage(QStringLiteral("Produto não cadastrado!"), ui::MessageKind::Error);
        j.edProduto->setFocus();
    }
    return produto;
}

// Runs one statement on the typed item fields (and the chosen row, when the statement names it), then
// reopens the list on the row of `linha` (the first row when it is gone).
void gravaItem(TF_CertificadoInspecaoAvulsa& j, const char* sql, const QVariant& produto, const QVariant& linha) {
    // The null arguments have to match the SQL text. The insert has no :LINHA and passes no row,
    // the delete has none of the item parameters and passes no product, and the change uses both.
    db::Query q;
    q.setSql(sql);
    // A null product marks the delete; setting these four anyway would address parameters that its
    // statement does not have.
    if (!produto.isNull()) {
        q.paramByName("P").setValue(produto);
        q.paramByName("PESO").setAsFloat(j.edPeso->value());
        q.paramByName("VOLUME").setAsFloat(j.edVolume->value());
        q.paramByName("NATUREZA").setAsString(j.edNatureza->text());
    }
    if (!linha.isNull()) q.paramByName("LINHA").setValue(linha);
    q.execSQL();
    db::Query& itens = *j.Q_Certificado_Avulsa;
    // The grid shows what the query read when it was opened, so a change becomes visible only by
    // closing and opening it again.
    itens.close();
    itens.open();
    // The reopening loses the position, so the changed row is looked up by its key. An insert has
    // no key to look for.
    if (!linha.isNull()) itens.locate("LINHA", linha);
}

// The list's chosen item, or null (after the message) when the list is empty.
QVariant itemEscolhido(TF_CertificadoInspecaoAvulsa& j) {
    // The active test stands first so that a closed query is not asked for its rows. What is
    // returned is the ROWID of the grid's current row, whether or not it was clicked.
    if (!j.Q_Certificado_Avulsa->active() || j.Q_Certificado_Avulsa->isEmpty()) {
        ui::showMessage(QStringLiteral("Nenhum item para alterar ou excluir!"), ui::MessageKind::Information);
        return {};
    }
    return j.Q_Certificado_Avulsa->fieldByName("LINHA").value();
}

}  // namespace

void TF_CertificadoInspecaoAvulsa::B_IncluiClick() {
    // The product is checked before anything is written; with an unknown code the list stays as it
    // was and the other fields keep their values.
    const QVariant produto = produtoDigitado(*this);
    if (produto.isNull()) return;
    gravaItem(*this,
              "INSERT INTO KORVA_VEN.TEMP_CERTIFICADO_AVULSA (SEQUENCIAL_PRODUTO, PESO, VOLUME, NATUREZA)\n"
              "VALUES (:P, :PESO, :VOLUME, :NATUREZA)",
              produto, {});
}

void TF_CertificadoInspecaoAvulsa::B_AlteraClick() {
    // The row is asked for first, so an empty list gives its own message and not one about the
    // product code.
    const QVariant linha = itemEscolhido(*this);
    if (linha.isNull()) return;
    const QVariant produto = produtoDigitado(*this);
    if (produto.isNull()) return;
    // All four columns are rewritten from the fields, not just the one changed: to turn a weight
    // of 10 into 12, the product, volume and nature must also hold their values, which a click on
    // the item puts there.
    gravaItem(*this,
              "UPDATE KORVA_VEN.TEMP_CERTIFICADO_AVULSA\n"
              "   SET SEQUENCIAL_PRODUTO = :P, PESO = :PESO, VOLUME = :VOLUME, NATUREZA = :NATUREZA\n"
              " WHERE ROWID = :LINHA",
              produto, linha);
}

void TF_CertificadoInspecaoAvulsa::B_ExcluiClick() {
    // Works on the grid's current row alone; the typed code is not looked at, so it may be empty
    // or unknown.
    const QVariant linha = itemEscolhido(*this);
    if (linha.isNull()) return;
    // Read before the deletion, while the query still stands on the item, so that the question
    // names the row about to go.
    const QString descricao = Q_Certificado_Avulsa->fieldByName("DESCRICAO").asString();
    // Anything but an explicit yes, closing the question included, leaves the item in place.
    if (ui::ask(QStringLiteral("Confirma a exclusão do item %1?").arg(descricao), ui::Buttons::YesNo) != ui::mrYes)
        return;
    // The key is passed although its row disappears: the statement needs it, and the lookup after
    // the reopening then simply finds nothing.
    gravaItem(*this, "DELETE FROM KORVA_VEN.TEMP_CERTIFICADO_AVULSA WHERE ROWID = :LINHA", {}, linha);
}

void TF_CertificadoInspecaoAvulsa::B_VisualizaClick(QObject* Sender) {
    // Opens whatever is not open yet and leaves an open list alone, so the rows and position shown
    // in the grid are those the layout receives.
    if (!Q_Certificado_Avulsa->active()) Q_Certificado_Avulsa->open();
    // The layout gets the whole window, so the company's city has to be readable before the call;
    // the parameter is set before the opening.
    if (!Q_Empresa->active()) {
        Q_Empresa->paramByName("CODIGO_EMPRESA").setValue(EmpresaAtual());
        Q_Empresa->open();
    }
    const QString nome = layoutEscolhido(cbLayout);
    const LayoutImpressao* l = buscaLayout(nome);
    // A layout missing from the table ends in the guide's or the certificate's message, and the
    // window stays open with its items.
    imprimeOuAvisa([&] { executaLayoutAvulso(nome, *this, Sender == B_Visualiza); },
                   l && l->documento == DocumentoLayout::Guia);
}
