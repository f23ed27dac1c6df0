#include "notes/freight/fretes_ctrc_detalhe.h"

#include <QVBoxLayout>

#include "framework/korva.h"
#include "notes/freight/fretes_ctrc.h"
#include "notes/freight/pesquisa_frete.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/format.h"
#include "platform/db/oracle_functions.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/helpers.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

TF_Fretes_CTRC_Detalhe* F_Fretes_CTRC_Detalhe = nullptr;

namespace {

db::Database& base() { return *db::defaultDatabase(); }

bool vazio(const db::Field& f) { return f.isNull() || f.asString().trimmed().isEmpty(); }

}  // namespace

double TruncaDecimais(unsigned char casas, double valor) { return db::oracleTrunc(valor, casas == 3 ? 3 : 2); }

// --- Transported note -------------------------------------------------------------------------------------

TF_Frete_CTRC_Nota::TF_Frete_CTRC_Nota(TF_Fretes_CTRC_Detalhe* editor)
    : TF_DetailGrid2(editor, "F_Frete_CTRC_Nota"), editor_(editor) {
    setCaption("Frete CTRC - Notas Fiscais Transportadas");
    db::DataSource* ds = editor->DS_FreteCTRCNota;
    cxRadioEspecie = new ui::RadioGroup(this, "cxRadioEspecie", "  Espécie  ");
    cxRadioEspecie->setItems({"NFe", "NF Modelo 1A"});
    cxRadioEspecie->setColumns(2);
    Corpo->addWidget(cxRadioEspecie);
    panelNFe = new ui::Panel(this, "panelNFe");
    Corpo->addWidget(panelNFe);
    auto* n = new QVBoxLayout(panelNFe);
    checkNotaPropria = new ui::CheckBox(panelNFe, "checkNotaPropria", "Nota Fiscal Própria");
    n->addWidget(checkNotaPropria);
    panelPropria = new ui::Panel(panelNFe, "panelPropria");
    n->addWidget(panelPropria);
    auto* lp = new QHBoxLayout(panelPropria);
    DBEdit1 = ui::labelled(lp, "Nota Saída", new ui::DBEdit(panelPropria, "DBEdit1"));
    DBEdit1->bind(ds, "NUMERO_DOCUMENTO");
    b_nota_saida = new ui::SpeedButton(panelPropria, "b_nota_saida", "...");
    lp->addWidget(b_nota_saida);
    Label46 = new ui::Label(panelPropria, "Label46");
    lp->addWidget(Label46, 1);
    panelTerceiro = new ui::Panel(panelNFe, "panelTerceiro");
    n->addWidget(panelTerceiro);
    auto* lt = new QHBoxLayout(panelTerceiro);
    DBEdit2 = ui::labelled(lt, "Chave Acesso NFe", new ui::DBEdit(panelTerceiro, "DBEdit2"), 1);
    DBEdit2->bind(ds, "CHAVE_ACESSO_NFE");
    panelNF = new ui::Panel(this, "panelNF");
    Corpo->addWidget(panelNF);
    auto* nf = new QVBoxLayout(panelNF);
    auto* l = ui::addRow(nf);
    const struct {
        ui::DBEdit** alvo;
        const char* nome;
        const char* rotulo;
        const char* coluna;
    } campos[] = {{&cxDBDateEdit1, "cxDBDateEdit1", "Data Emissão", "DATA_EMISSAO"},
                  {&DBEdit12, "DBEdit12", "CFOP", "CODIGO_NATUREZA_OPERACAO"},
                  {&DBEdit3, "DBEdit3", "Série", "SERIE"},
                  {&DBEdit4, "DBEdit4", "Documento", "NUMERO_DOCUMENTO"}};
    for (const auto& c : campos) {
        *c.alvo = ui::labelled(l, c.rotulo, new ui::DBEdit(panelNF, c.nome));
        (*c.alvo)->bind(ds, c.coluna);
    }
    l = ui::addRow(nf);
    const char* valores[6][3] = {{"DBEdit6", "BC Cálculo ICMS", "BASE_CALCULO_ICMS"},
                                 {"DBEdit7", "ICMS", "VALOR_ICMS"},
                                 {"DBEdit8", "BC Cálculo ICMS ST", "BASE_CALCULO_ICMS_ST"},
                                 {"DBEdit9", "ICMS ST", "VALOR_ICMS_ST"},
                                 {"DBEdit10", "Total Produtos", "VALOR_PRODUTOS"},
                                 {"DBEdit11", "Total NF", "VALOR_TOTAL_NF"}};
    for (int i = 0; i < 6; ++i) {
        DBEdit6_11[i] = ui::labelled(l, valores[i][1], new ui::DBEdit(panelNF, valores[i][0]));
        DBEdit6_11[i]->bind(ds, valores[i][2]);
    }
    cxRadioEspecie->onClick = [this](QObject*) { cxRadioEspecieClick(); };
    checkNotaPropria->onClick = [this](QObject*) { checkNotaPropriaClick(); };
    b_nota_saida->onClick = [this](QObject*) { b_nota_saidaClick(); };
    DBEdit1->onExit = [this](QObject*) { DBEdit1Exit(); };
    FirstTabField = cxRadioEspecie;
    finishCreate();
}

void TF_Frete_CTRC_Nota::FormShow() {
    TF_DetailGrid2::FormShow();
    db::Query& q = *editor_->Q_FreteCTRCNota;
    mostrando_ = true;
    cxRadioEspecie->setItemIndex(q.fieldByName("MODELO_NF").asString() == "1A" ? 1 : 0);
    checkNotaPropria->setChecked(q.fieldByName("NOTA_FISCAL_PROPRIA").asInteger() == 1);
    mostrando_ = false;
    Layout();
}

void TF_Frete_CTRC_Nota::Layout() {
    const bool modelo1A = cxRadioEspecie->itemIndex() == 1;
    panelNF->setVisible(modelo1A);
    panelNFe->setVisible(!modelo1A);
    resize(width(), modelo1A ? 300 : 200);
    panelPropria->setVisible(checkNotaPropria->isChecked());
    panelTerceiro->setVisible(!checkNotaPropria->isChecked());
}

void TF_Frete_CTRC_Nota::cxRadioEspecieClick() {
    if (mostrando_) return;
    db::Query& q = *editor_->Q_FreteCTRCNota;
    if (q.state() == db::DataSetState::Browse) q.edit();
    q.fieldByName("MODELO_NF").setValue(cxRadioEspecie->itemIndex() == 1 ? "1A" : "55");
    Layout();
    // A change of model empties what was typed for the other one.
    for (const char* c : {"DATA_EMISSAO", "CODIGO_NATUREZA_OPERACAO", "NUMERO_DOCUMENTO", "CHAVE_ACESSO_NFE", "SERIE",
                          "BASE_CALCULO_ICMS", "VALOR_ICMS", "BASE_CALCULO_ICMS_ST", "VALOR_ICMS_ST", "VALOR_PRODUTOS",
                          "VALOR_TOTAL_NF", "SEQUENCIAL_NOTA_SAIDA"})
        q.fieldByName(c).clear();
}

void TF_Frete_CTRC_Nota::checkNotaPropriaClick() {
    if (mostrando_) return;
    db::Query& q = *editor_->Q_FreteCTRCNota;
    if (q.state() == db::DataSetState::Browse) q.edit();
    q.fieldByName("NOTA_FISCAL_PROPRIA").setValue(checkNotaPropria->isChecked() ? 1 : 0);
    Layout();
}

void TF_Frete_CTRC_Nota::b_nota_saidaClick() {
    const QVariant v = PesquisaFrete(
        "SELECT NF.NUMERO_DOCUMENTO \"Nota Saida\", NF.SERIE \"Série\", NF.DATA_EMISSAO \"Data Emissão\","
        " NF.CHAVE_ACESSO \"Chave de Acesso\", NS.SEQUENCIAL_NOTA_SAIDA \"Sequencial\"\n"
        "  FROM KORVA_NFE.NOTA_FISCAL NF, KORVA_MAT.NOTA_SAIDA NS WHERE NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL\n"
        "   AND (NF.SITUACAO = 'A' OR NF.FORMA_EMISSAO = 2)",
        5, 2, 1);
    if (v.isNull()) return;
    db::Query& q = *editor_->Q_FreteCTRCNota;
    if (q.state() == db::DataSetState::Browse) q.edit();
    q.fieldByName("SEQUENCIAL_NOTA_SAIDA").setValue(v);
    q.fieldByName("NUMERO_DOCUMENTO")
        .setValue(BuscaValor("KORVA_MAT.NOTA_SAIDA", "NOTA_SAIDA", "SEQUENCIAL_NOTA_SAIDA", {}, v));
    DBEdit1Exit();
}

void TF_Frete_CTRC_Nota::DBEdit1Exit() {
    db::Query& q = *editor_->Q_FreteCTRCNota;
    // The key shown is that of the first electronic note of the number typed (the stored key is not touched).
    const QString texto = q.fieldByName("NUMERO_DOCUMENTO").asString().trimmed();
    QVariant chave;
    if (!texto.isEmpty()) {
        bool inteiro = false;
        const qlonglong numero = texto.toLongLong(&inteiro);
        if (!inteiro) {
            ui::showMessage("'" + texto + "' não é um número de nota válido.", ui::MessageKind::Error);
            throw ui::Abort();
        }
        chave = BuscaValor("KORVA_NFE.NOTA_FISCAL", "CHAVE_ACESSO", "NUMERO_DOCUMENTO", {}, numero);
    }
    q.fieldByName("CHAVE_ACESSO").setValue(chave);
    Label46->setCaption(chave.toString());
}

// --- Bill editor -----------------------------------------------------------------------------------------

ui::DBEdit* TF_Fretes_CTRC_Detalhe::campo(QBoxLayout* linha, const QString& rotulo, const QString& nome,
                                          const char* coluna) {
    auto* e = ui::labelled(linha, rotulo, new ui::DBEdit(this, nome));
    e->bind(lista_->DS_Fretes, coluna);
    return e;
}

ui::DBText* TF_Fretes_CTRC_Detalhe::texto(QBoxLayout* linha, const QString& rotulo, const QString& nome,
                                         const char* coluna) {
    auto* t = new ui::DBText(this, nome);
    if (rotulo.isEmpty())
        linha->addWidget(t);
    else
        ui::labelled(linha, rotulo, t);
    t->bind(lista_->DS_Fretes, coluna);
    return t;
}

ui::Label* TF_Fretes_CTRC_Detalhe::rotulo(QBoxLayout* linha, const QString& nome, int estica) {
    auto* r = new ui::Label(this, nome);
    linha->addWidget(r, estica);
    return r;
}

void TF_Fretes_CTRC_Detalhe::blocoPropriedade(QBoxLayout* linha, bool remetente) {
    const QString parte = remetente ? "REMETENTE" : "DESTINATARIO";
    auto* c = new ui::DBCheckBox(this, remetente ? "cb_PropRuralRemetente" : "cb_PropRuralDestinatario", "Pr. Rural");
    c->valueChecked = "1";
    c->valueUnchecked = "0";
    c->bind(lista_->DS_Fretes, "PROPRIEDADE_RURAL_" + parte);
    linha->addWidget(c);
    ui::DBEdit* codigo = campo(linha, {}, remetente ? "DBEdit3" : "DBEdit4", ("ID_PROPRIEDADE_" + parte).toLatin1().constData());
    auto* b = new ui::SpeedButton(this, remetente ? "B_PropriedadeRemet" : "B_PropriedadeDest", "...");
    linha->addWidget(b);
    (remetente ? cb_PropRuralRemetente : cb_PropRuralDestinatario) = c;
    (remetente ? DBEdit3 : DBEdit4) = codigo;
    (remetente ? B_PropriedadeRemet : B_PropriedadeDest) = b;
}

ui::DBLookupComboBox* TF_Fretes_CTRC_Detalhe::lista_constante(QBoxLayout* linha, const QString& rotulo,
                                                               const QString& nome, const char* coluna,
                                                               const QStringList& itens, db::Query*& consulta,
                                                               db::DataSource*& fonte) {
    QStringList linhas;
    for (int i = 0; i < itens.size(); ++i)
        linhas << QString("SELECT %1 \"Código\", '%2' \"Descrição\" FROM DUAL").arg(i).arg(itens[i]);
    consulta = new db::Query();
    consulta->setSql(linhas.join(" UNION ALL ") + " ORDER BY 1");
    fonte = new db::DataSource(consulta);
    auto* c = ui::labelled(linha, rotulo, new ui::DBLookupComboBox(this, nome));
    c->setListSource(fonte, "Código", "Descrição");
    c->bind(lista_->DS_Fretes, coluna);
    return c;
}

TF_Fretes_CTRC_Detalhe::TF_Fretes_CTRC_Detalhe(TF_Fretes_CTRC* lista)
    : TF_DetailGrid2(lista, "F_Fretes_CTRC_Detalhe"), lista_(lista) {
    F_Fretes_CTRC_Detalhe = this;
    setCaption("Detalhes Fretes");
    PageControl1 = new ui::PageControl(this, "PageControl1");
    Corpo->addWidget(PageControl1, 1);
    TabSheet1 = PageControl1->addPage("TabSheet1", "&CTRC");
    TabSheet3 = PageControl1->addPage("TabSheet3", "Dados Adicionais");
    TabSheet2 = PageControl1->addPage("TabSheet2", "&Nota Fiscal Transportada");

    auto* p1 = new QVBoxLayout(TabSheet1);
    auto* l = ui::addRow(p1);
    DBText1 = texto(l, "Chave", "DBText1", "ID_FRETE_CTRC");
    DBEdit1 = campo(l, "N.° do CTRC", "DBEdit1", "NUMERO_CTRC");
    DBEdit1->setCharCase(ui::CharCase::Upper);
    DBEdit6 = campo(l, "Série", "DBEdit6", "SERIE");
    MovrenDBDateTimeEdit1 = campo(l, "Data de Emissão", "MovrenDBDateTimeEdit1", "DATA_EMISSAO");
    cxDBDateEdit1 = campo(l, "Data de Retorno", "cxDBDateEdit1", "DATA_RETORNO");
    cxDBDateEdit3 = campo(l, "Data Previsão Entrega", "cxDBDateEdit3", "DATA_PREVISAO_ENTREGA");
    DBText3 = texto(l, "Formulário", "DBText3", "NUMERO_CTRC");
    ui::setFontColor(DBText3, Qt::red);
    auto grupo = [&](const char* nome, const QString& titulo, const QStringList& itens, const QStringList& valores,
                     const char* coluna) {
        auto* g = new ui::DBRadioGroup(TabSheet1, nome, titulo);
        g->setItems(itens);
        g->setValues(valores);
        g->bind(lista->DS_Fretes, coluna);
        l->addWidget(g);
        return g;
    };
    DBRadioGroup1 = grupo("DBRadioGroup1", "Frete", {"Pago", "A Pagar", "Outros"}, {"0", "1", "3"}, "QUEMPAGA");
    DBRadioGroup2 = grupo("DBRadioGroup2", "Tipo de Frete ", {"Carne", "Farinha", "Sebo"}, {"1", "2", "3"}, "TIPO_PRECO");
    DBRadioGroup3 = grupo("DBRadioGroup3", "Tipo Viagem", {"Ida", "Volta"}, {"I", "V"}, "TIPO_VIAGEM");
    DBRadioGroup4 = grupo("DBRadioGroup4", "Tipo Serviço", {"Normal", "Subcontratação"}, {"0", "1"}, "TIPO_SERVICO");
    l = ui::addRow(p1);
    DBNumEdit6 = campo(l, "Remetente", "DBNumEdit6", "ID_ENTIDADE_REMETENTE");
    Label8 = new ui::Label(TabSheet1, "Label8");
    l->addWidget(Label8, 1);
    Label11 = rotulo(l, "Label11", 1);
    Label15 = rotulo(l, "Label15");
    Label18 = rotulo(l, "Label18");
    Label52 = rotulo(l, "Label52");
    Label53 = rotulo(l, "Label53");
    blocoPropriedade(l, true);
    l = ui::addRow(p1);
    DBNumEdit8 = campo(l, "Destinatário", "DBNumEdit8", "ID_ENTIDADE_DESTINATARIO");
    Label54 = rotulo(l, "Label54", 1);
    Label59 = rotulo(l, "Label59");
    Label58 = rotulo(l, "Label58");
    blocoPropriedade(l, false);
    l = ui::addRow(p1);
    DBEdit14 = campo(l, "Endereço", "DBEdit14", "ENDERECO_DESTINATARIO");
    DBEdit15 = campo(l, "Cidade", "DBEdit15", "CIDADE_DESTINATARIO");
    DBEdit17 = campo(l, "UF", "DBEdit17", "UF_DESTINATARIO");
    l = ui::addRow(p1);
    DBEdit28 = campo(l, "Consignatário", "DBEdit28", "ID_ENTIDADE_CONSIGNATARIO");
    DBText6 = texto(l, {}, "DBText6", "NOME_CONSIGNATARIO");
    DBText7 = texto(l, {}, "DBText7", "CPF_CNPJ_CONSIGNATARIO");
    DBText8 = texto(l, {}, "DBText8", "RG_INSC_CONSIGNATARIO");
    DBEdit29 = campo(l, "Endereço", "DBEdit29", "ENDERECO_CONSIGNATARIO");
    DBEdit30 = campo(l, "Cidade", "DBEdit30", "CIDADE_CONSIGNATARIO");
    DBEdit31 = campo(l, "UF", "DBEdit31", "UF_CONSIGNATARIO");
    l = ui::addRow(p1);
    DBEdit7 = campo(l, "Transportadora", "DBEdit7", "TRANSPORTADORA");
    DBText5 = texto(l, {}, "DBText5", "RAZAO_SOCIAL_TRANSPORTADORA");
    DBEdit22 = campo(l, "Cód. Veículo", "DBEdit22", "CODIGO_VEICULO");
    DBText4 = texto(l, {}, "DBText4", "DESCRICAO_VEICULO");
    DBEdit2 = campo(l, "Marca", "DBEdit2", "MARCA_VEICULO");
    DBEdit5 = campo(l, "Placa", "DBEdit5", "PLACA");
    DBEdit9 = campo(l, "UF", "DBEdit9", "UF_PLACA_V");
    DBEdit11 = campo(l, "Placa Carreta", "DBEdit11", "PLACA_CARRETA");
    for (ui::DBEdit* e : {DBEdit2, DBEdit5, DBEdit9, DBEdit11}) e->setCharCase(ui::CharCase::Upper);
    l = ui::addRow(p1);
    DBEdit8 = campo(l, "Cidade", "DBEdit8", "ID_CIDADE_PLACA");
    Label37 = rotulo(l, "Label37");
    Label39 = rotulo(l, "Label39");
    DBEdit12 = campo(l, "Motorista", "DBEdit12", "CODIGO_MOTORISTA");
    DBText2 = texto(l, {}, "DBText2", "NOME_MOTORISTA");
    DBEdit13 = campo(l, "Viagem", "DBEdit13", "ID_VIAGEM_TRANSPORTADORA");
    l = ui::addRow(p1);
    DBNumEdit10 = campo(l, "Frete Peso/Vol", "DBNumEdit10", "PESO_FRETE");
    DBNumEdit7 = campo(l, "Preço Frete", "DBNumEdit7", "ID_PRECO_FRETE");
    Label62 = new ui::Label(TabSheet1, "Label62");
    l->addWidget(Label62);
    Label65 = new ui::Label(TabSheet1, "Label65");
    l->addWidget(Label65);
    DBNumEdit11 = campo(l, "Valor do Frete", "DBNumEdit11", "VALOR_SUBTOTAL");
    l = ui::addRow(p1);
    DBNumEdit12 = campo(l, "Sec/Cat", "DBNumEdit12", "VALOR_SEC_CAT");
    DBNumEdit13 = campo(l, "Despesas", "DBNumEdit13", "VALOR_DESPESAS");
    DBNumEdit14 = campo(l, "Pedágio", "DBNumEdit14", "VALOR_PEDAGIO");
    DBNumEdit19 = campo(l, "Outros", "DBNumEdit19", "VALOR_OUTROS");
    l = ui::addRow(p1);
    DBNumEdit17 = campo(l, "Base de Cálculo", "DBNumEdit17", "BASE_CALCULO");
    DBNumEdit16 = campo(l, "Alíquota", "DBNumEdit16", "ALIQUOTA");
    DBNumEdit15 = campo(l, "Valor do ICMS", "DBNumEdit15", "VALOR_ICMS");
    DBEdit23 = campo(l, "Sit. Trib. ICMS", "DBEdit23", "SITUACAO_TRIBUTACAO_ICMS");
    DBNumEdit3 = campo(l, "Aliquota Red", "DBNumEdit3", "ALIQUOTA_REDUCAO");
    DBNumEdit18 = campo(l, "Total Prestação", "DBNumEdit18", "VALOR_TOTAL");
    DBEdit10 = campo(l, "CFOP", "DBEdit10", "CODIGO_NATUREZA_OPERACAO");

    auto* p3 = new QVBoxLayout(TabSheet3);
    l = ui::addRow(p3);
    DBNumEdit20 = campo(l, "Local de Coleta", "DBNumEdit20", "ID_CIDADE_COLETA");
    Label46 = rotulo(l, "Label46");
    Label48 = rotulo(l, "Label48");
    DBNumEdit21 = campo(l, "Local da Entrega", "DBNumEdit21", "ID_CIDADE_ENTREGA");
    Label49 = rotulo(l, "Label49");
    Label51 = rotulo(l, "Label51");
    auto* lo = ui::addRow(p3);
    DBMemo1 = ui::labelled(lo, "Observações", new ui::DBMemo(TabSheet3, "DBMemo1"), 1);
    DBMemo1->setMaxLength(200);
    DBMemo1->bind(lista->DS_Fretes, "OBSERVACAO");
    B_InsereObservacao = new ui::SpeedButton(TabSheet3, "B_InsereObservacao", "...", "Insere Observação Padrão (F8)");
    SpeedButton2 = new ui::SpeedButton(TabSheet3, "SpeedButton2", "...", "Condições Especiais de Transpoortes");
    lo->addWidget(B_InsereObservacao);
    lo->addWidget(SpeedButton2);
    B_InsereObservacao->onClick = [this](QObject*) { B_InsereObservacaoClick(); };
    SpeedButton2->onClick = [this](QObject*) { SpeedButton2Click(); };
    auto* seguradora = new ui::GroupBox(TabSheet3, "GroupBox_Seguradora", "Seguradora");
    p3->addWidget(seguradora);
    auto* ls = new QHBoxLayout(seguradora);
    DBEdit24 = campo(ls, "Nr. RNTRC", "DBEdit24", "NUMERO_RNTRC");
    DBEdit25 = campo(ls, "Seguradora", "DBEdit25", "SEGURADORA");
    DBEdit26 = campo(ls, "Nr. Apólice", "DBEdit26", "NUMERO_APOLICE");
    DBEdit27 = campo(ls, "Averbação", "DBEdit27", "AVERBACAO");
    DBLookupComboBox1 = lista_constante(ls, "Responsável Seguro", "DBLookupComboBox1", "RESPONSAVEL_SEGURO",
                                        {"Remetente", "Expedidor", "Recebedor", "Destinatário", "Emitente CTe",
                                         "Tomador de Serviços"},
                                        Q_ResponsavelSeguro, DS_ResponsavelSeguro);

    auto* p2 = new QVBoxLayout(TabSheet2);
    l = ui::addRow(p2);
    DBNumEdit9 = campo(l, "Natureza da Carga", "DBNumEdit9", "ID_NATUREZA_CARGA");
    Label60 = new ui::Label(TabSheet2, "Label60");
    l->addWidget(Label60, 1);
    l = ui::addRow(p2);
    DBNumEdit1 = campo(l, "Quantidade", "DBNumEdit1", "QTDE_VOLUMES");
    DBEdit16 = campo(l, "Espécie", "DBEdit16", "ESPECIE");
    DBNumEdit2 = campo(l, "Peso (Kg)", "DBNumEdit2", "PESO_FATURA");
    DBEdit18 = campo(l, "M³ / L", "DBEdit18", "M3_LITROS");
    DBNumEdit4 = campo(l, "Valor da Mercadoria", "DBNumEdit4", "TOTAL_FATURA");
    DBLookupComboBox2 = lista_constante(l, "Unidade Medida", "DBLookupComboBox2", "UNIDADE_MEDIDA",
                                        {"M3", "KG", "TON", "UNIDADE", "LITROS"}, Q_UnidadeMedida, DS_UnidadeMedida);
    Q_FreteCTRCNota = new db::Query();
    Q_FreteCTRCNota->setSql(
        "SELECT N.*, NF.CHAVE_ACESSO, DECODE(N.NOTA_FISCAL_PROPRIA, 1, 'PRÓPRIA', 0, 'TERCEIROS') NF_PROPRIA_DESCRICAO,"
        " DECODE(N.MODELO_NF, '55', 'NFe', 'NF Modelo 1A') MODELO_DESCRICAO\n"
        "  FROM KORVA_PEC.FRETE_CTRC_NOTA N LEFT JOIN KORVA_NFE.NOTA_FISCAL NF ON NF.SEQUENCIAL_NOTA ="
        " N.SEQUENCIAL_NOTA_SAIDA\n WHERE N.ID_FRETE_CTRC = :ID_FRETE_CTRC ORDER BY N.ID_FRETE_CTRC_NOTA");
    Q_FreteCTRCNota->cachedUpdates = true;
    UpdFreteCTRCNota = new db::UpdateSql();
    const QStringList cols = {"ID_FRETE_CTRC_NOTA", "ID_FRETE_CTRC", "SEQUENCIAL_NOTA_SAIDA", "NOTA_FISCAL_PROPRIA",
                              "SERIE", "NUMERO_DOCUMENTO", "DATA_EMISSAO", "BASE_CALCULO_ICMS", "VALOR_ICMS",
                              "BASE_CALCULO_ICMS_ST", "VALOR_ICMS_ST", "VALOR_PRODUTOS", "VALOR_TOTAL_NF",
                              "CODIGO_NATUREZA_OPERACAO", "MODELO_NF", "CHAVE_ACESSO_NFE"};
    QStringList vals, sets;
    for (const QString& c : cols) {
        vals << ":" + c;
        sets << c + " = :" + c;
    }
    UpdFreteCTRCNota->insertSQL.setText("INSERT INTO KORVA_PEC.FRETE_CTRC_NOTA (" + cols.join(", ") + ") VALUES (" +
                                        vals.join(", ") + ")");
    UpdFreteCTRCNota->modifySQL.setText("UPDATE KORVA_PEC.FRETE_CTRC_NOTA SET " + sets.join(", ") +
                                        " WHERE ID_FRETE_CTRC_NOTA = :OLD_ID_FRETE_CTRC_NOTA");
    UpdFreteCTRCNota->deleteSQL.setText(
        "DELETE FROM KORVA_PEC.FRETE_CTRC_NOTA WHERE ID_FRETE_CTRC_NOTA = :OLD_ID_FRETE_CTRC_NOTA");
    Q_FreteCTRCNota->updateObject = UpdFreteCTRCNota;
    Q_FreteCTRCNota->afterInsert = [this](db::Query& q) {
        q.fieldByName("MODELO_NF").setValue("55");
        q.fieldByName("NOTA_FISCAL_PROPRIA").setValue(1);
        q.fieldByName("ID_FRETE_CTRC_NOTA").setValue(ProximoSequencial("KORVA_PEC.SQ_FRETE_CTRC_NOTA"));
        q.fieldByName("ID_FRETE_CTRC").setValue(frete().fieldByName("ID_FRETE_CTRC").value());
    };
    Q_FreteCTRCNota->beforePost = [this](db::Query& q) {
        if (q.fieldByName("MODELO_NF").asString() == "1A") q.fieldByName("NOTA_FISCAL_PROPRIA").setValue(0);
        const db::ResultSet r = base().connection().select(
            "SELECT MODELO_NF, DECODE(MODELO_NF, '55', 'NFe', 'NF Modelo 1A') FROM KORVA_PEC.FRETE_CTRC_NOTA"
            " WHERE ID_FRETE_CTRC = :F AND ID_FRETE_CTRC_NOTA <> :N ORDER BY ID_FRETE_CTRC_NOTA",
            {{"F", frete().fieldByName("ID_FRETE_CTRC").value()}, {"N", q.fieldByName("ID_FRETE_CTRC_NOTA").value()}});
        if (!r.rows.isEmpty() && r.rows.first()[0].toString() != q.fieldByName("MODELO_NF").asString()) {
            ui::showMessage("Não é possível inserir a nota com a espécie informada, pois já existe(m) nota(s) cadastras "
                            "com a espécie " +
                                r.rows.first()[1].toString() + "!\rSomente é possível inserir notas com a mesma espécie.",
                            ui::MessageKind::Error);
            throw ui::Abort();
        }
    };
    DS_FreteCTRCNota = new db::DataSource(Q_FreteCTRCNota);
    DBGrid1 = new ui::DBGrid(TabSheet2, "DBGrid1");
    DBGrid1->setDataSource(DS_FreteCTRCNota);
    DBGrid1->setReadOnly(true);
    DBGrid1->addColumn("NF_PROPRIA_DESCRICAO", "Tipo Nota", 70);
    DBGrid1->addColumn("CHAVE_ACESSO_NFE", "Chave de Acesso", 250);
    DBGrid1->addColumn("SERIE", "Série", 40);
    DBGrid1->addColumn("MODELO_DESCRICAO", "Espécie", 80);
    DBGrid1->addColumn("NUMERO_DOCUMENTO", "Documento", 78);
    DBGrid1->addColumn("DATA_EMISSAO", "Data Emissão", 92);
    DBGrid1->addColumn("VALOR_PRODUTOS", "Total Produtos", 90);
    DBGrid1->addColumn("VALOR_TOTAL_NF", "Total Nota", 90);
    DBGrid1->addColumn("CODIGO_NATUREZA_OPERACAO", "CFOP", 50);
    p2->addWidget(DBGrid1, 1);
    PanelButton = new ui::Panel(TabSheet2, "PanelButton");
    p2->addWidget(PanelButton);
    auto* pb = new QHBoxLayout(PanelButton);
    B_Adiciona = new ui::SpeedButton(PanelButton, "B_Adiciona", "Adiciona", "Inclui Itens Pedido");
    B_Altera = new ui::SpeedButton(PanelButton, "B_Altera", "Altera", "Altera Itens Pedido");
    B_Exclui = new ui::SpeedButton(PanelButton, "B_Exclui", "Exclui", "Exclui Itens Pedido");
    for (ui::SpeedButton* b : {B_Adiciona, B_Altera, B_Exclui}) pb->addWidget(b);
    B_Adiciona->onClick = [this](QObject*) { B_AdicionaClick(); };
    B_Altera->onClick = [this](QObject*) { B_AlteraClick(); };
    B_Exclui->onClick = [this](QObject*) { B_ExcluiClick(); };

    DBNumEdit7->onEnter = [this](QObject*) { v_old_id_preco_frete = frete().fieldByName("ID_PRECO_FRETE").asFloat(); };
    DBNumEdit7->onExit = [this](QObject*) { DBNumEdit7Exit(); };
    DBNumEdit11->onEnter = [this](QObject*) { DBNumEdit11Enter(); };
    for (ui::DBEdit* e : {DBNumEdit11, DBNumEdit12, DBNumEdit13, DBNumEdit14, DBNumEdit19})
        e->onExit = [this](QObject*) { Calcula_Total(); };
    for (ui::DBEdit* e : {DBNumEdit17, DBNumEdit18}) e->onEnter = [this](QObject*) { Calcula_Total(); };
    DBNumEdit16->onExit = [this](QObject*) { DBNumEdit16Exit(); };
    DBNumEdit9->onExit = [this](QObject*) { DBNumEdit9Exit(); };
    DBNumEdit6->onExit = [this](QObject*) { DBNumEdit6Exit(); };
    DBNumEdit8->onExit = [this](QObject*) { DBNumEdit8Exit(); };
    DBEdit22->onExit = [this](QObject*) { DBEdit22Exit(); };
    DBEdit28->onExit = [this](QObject*) { DBEdit28Exit(); };
    DBEdit23->onExit = [this](QObject*) { DBEdit23Exit(); };
    DBEdit9->onExit = [this](QObject*) { DBEdit9Exit(); };
    DBEdit3->onExit = [this](QObject*) { DBEdit3Exit(); };
    DBEdit4->onExit = [this](QObject*) { DBEdit4Exit(); };
    DBEdit8->onExit = [this](QObject*) { mostraCidade("ID_CIDADE_PLACA", Label37, Label39); };
    DBNumEdit20->onExit = [this](QObject*) { mostraCidade("ID_CIDADE_COLETA", Label46, Label48); };
    DBNumEdit21->onExit = [this](QObject*) { mostraCidade("ID_CIDADE_ENTREGA", Label49, Label51); };
    cb_PropRuralRemetente->onClick = [this](QObject*) { PropRuralClick(true); };
    cb_PropRuralDestinatario->onClick = [this](QObject*) { PropRuralClick(false); };
    for (ui::SpeedButton* b : {B_PropriedadeRemet, B_PropriedadeDest})
        b->onClick = [this](QObject* s) { EscolhePropriedade(s); };
    for (ui::DBEdit* e : {DBEdit3, DBEdit4})
        e->onKeyDown = [this, e](QObject*, int& k, Qt::KeyboardModifiers) {
            if (k == Qt::Key_F3) EscolhePropriedade(e == DBEdit3 ? B_PropriedadeRemet : B_PropriedadeDest);
        };
    DBMemo1->onKeyDown = [this](QObject*, int& k, Qt::KeyboardModifiers) {
        if (k == Qt::Key_F3) B_InsereObservacaoClick();
    };
    MovrenDBDateTimeEdit1->onExit = [this](QObject*) {
        if (vazio(frete().fieldByName("DATA_RETORNO")))
            frete().fieldByName("DATA_RETORNO").setValue(frete().fieldByName("DATA_EMISSAO").value());
    };
    // F8 anywhere in the editor adds the default observation.
    keyPreview = true;
    onKeyDown = [this](ui::Form&, int& k, Qt::KeyboardModifiers) {
        if (k != Qt::Key_F8) return;
        k = 0;
        B_InsereObservacaoClick();
    };
    const QString entidades =
        "SELECT DISTINCT E.ID_ENTIDADE \"Entidade\", E.NOME \"Razão Social\", E.FANTASIA \"Fantasia\","
        " E.CPF_CNPJ \"CPF / CNPJ\"\n  FROM KORVA_VEN.ENTIDADE E, KORVA_VEN.RELACIONAMENTO_ENTIDADE R,"
        " KORVA_VEN.ITEM_SETUP_ENTIDADE I, KORVA_VEN.SETUP_ENTIDADE S\n WHERE R.ID_ENTIDADE = E.ID_ENTIDADE"
        " AND I.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE AND S.ID_SETUP_ENTIDADE = I.ID_SETUP_ENTIDADE AND S.USERNAME = USER"
        " ORDER BY 2";
    const QString cidades = "SELECT ID_CIDADE \"Código\", DESCRICAO \"Cidade\", UF \"UF\" FROM KORVA_FIN.CIDADE ORDER BY 2";
    lookup(DBNumEdit6, "b_Entidade_Remetente", "ID_ENTIDADE_REMETENTE", entidades, 1, 2, 1);
    lookup(DBNumEdit8, "b_Entidade_Destinatario", "ID_ENTIDADE_DESTINATARIO", entidades, 1, 2, 1);
    lookup(DBEdit28, "b_entidadeConsignatario", "ID_ENTIDADE_CONSIGNATARIO", entidades, 1, 2, 1);
    lookup(DBNumEdit20, "b_Cidade_Coleta", "ID_CIDADE_COLETA", cidades, 1, 2, 1);
    lookup(DBNumEdit21, "b_Cidade_Entrega", "ID_CIDADE_ENTREGA", cidades, 1, 2, 1);
    b_Cidade_Veiculo = lookup(DBEdit8, "b_Cidade_Veiculo", "ID_CIDADE_PLACA", cidades, 1, 2, 1);
    // The carrier and the plate state: the first-generation lookup, by a word of the name.
    lookup(DBEdit7, "b_transportadora", "TRANSPORTADORA", [this] {
        return PesquisaPalavra(this,
                               "SELECT RAZAO_SOCIAL \"Razão Social\", SEQUENCIAL_TRANSPORTADORA \"Código\" FROM"
                               " KORVA_VEN.TRANSPORTADORA WHERE UPPER(RAZAO_SOCIAL) LIKE :WordSearch",
                               2);
    });
    SpeedButton3 = lookup(
        DBEdit9, "SpeedButton3", "UF_PLACA_V",
        [this] {
            return PesquisaPalavra(this,
                                   "SELECT E.UF \"UF\", E.NOME \"Estado\" FROM KORVA_MAT.ESTADO E"
                                   " WHERE UPPER(E.NOME) LIKE :WordSearch",
                                   1);
        },
        false);
    lookup(DBEdit12, "b_Motorista", "CODIGO_MOTORISTA",
           "SELECT CODIGO_FUNCIONARIO \"Código\", NOME \"Motorista\" FROM KORVA_RH.FUNCIONARIO ORDER BY 2", 1, 2, 1);
    lookup(DBEdit22, "b_veiculo", "CODIGO_VEICULO",
           "SELECT DISTINCT SUBSTR(KORVA_FRO.DESCRICAO_EQUIPAMENTO(ID_EQUIPAMENTO), 1, 30) \"Descrição\", ID_EQUIPAMENTO"
           " \"Código\", NUMERO_PLACA \"Placa\" FROM KORVA_FRO.EQUIPAMENTO ORDER BY 2",
           2, 3, 1);
    lookup(DBEdit23, "bPesquisaSituacao", "SITUACAO_TRIBUTACAO_ICMS",
           "SELECT DESCRICAO \"descrição\", CODIGO_SITUACAO_TRIBUTARIA \"Código\" FROM KORVA_FIS.SITUACAO_TRIBUTARIA"
           " ORDER BY 1",
           2, 1, 1);
    lookup(DBEdit10, "b_buscaCFOP", "CODIGO_NATUREZA_OPERACAO",
           "SELECT NOME \"Nome\", CODIGO_NATUREZA_OPERACAO \"Código\" FROM KORVA_MAT.NATUREZA_OPERACAO WHERE OPERACAO = 'S'"
           " ORDER BY 1",
           2, 1, 1);

    lookup(DBEdit13, "SpeedButton6", "ID_VIAGEM_TRANSPORTADORA",
           "SELECT V.ID_VIAGEM_TRANSPORTADORA \"Código\", V.CODIGO_EMPRESA \"Empresa\", V.DATA_VIAGEM \"Data\","
           " V.PLACA_VEICULO \"Placa Veículo\", V.CODIGO_MOTORISTA \"Motorista\" FROM KORVA_VEN.VIAGEM_TRANSPORTADORA V",
           1, 1, 1, false);
    B_NaturezaCarga = lookup(DBNumEdit9, "B_NaturezaCarga", "ID_NATUREZA_CARGA",
           "SELECT ID_NATUREZA_CARGA \"Código\", DESCRICAO \"Descrição\" FROM KORVA_PEC.NATUREZA_CARGA WHERE"
           " NVL(SITUACAO, 'A') <> 'I' ORDER BY 1",
           1, 2, 1);
    // The price tables of the company in use, the chooser's when the lookup opens.
    lookup(DBNumEdit7, "B_Cidade_Destino", "ID_PRECO_FRETE", [this] {
        db::Params empresa;
        empresa.add("EMPRESA", lista_->DBLookupComboBox1->keyValue());
        return PesquisaFrete("SELECT ID_PRECO_FRETE \"Código\", COMPLEMENTO_CIDADE \"Descrição\", DECODE(TIPO_FRETE, 1,"
                             " 'CARNE', 2, 'FARINHA', 3, 'SEBO') \"Tipo Frete\" FROM KORVA_PEC.PRECO_FRETE"
                             " WHERE CODIGO_EMPRESA = :EMPRESA ORDER BY 2, 3",
                             1, 2, 1, empresa);
    });
    F_Frete_CTRC_Nota = new TF_Frete_CTRC_Nota(this);
    lista->focaCampo = [this](const QString& nome) { FocaCampo(nome); };
    FirstTabField = DBEdit1;
    finishCreate();
}

TF_Fretes_CTRC_Detalhe::~TF_Fretes_CTRC_Detalhe() {
    lista_->focaCampo = nullptr;
    delete F_Frete_CTRC_Nota;
    runDestroy();
    delete DBGrid1;
    delete DS_FreteCTRCNota;
    Q_FreteCTRCNota->updateObject = nullptr;
    delete UpdFreteCTRCNota;
    delete Q_FreteCTRCNota;
    delete DBLookupComboBox1;
    delete DBLookupComboBox2;
    delete DS_ResponsavelSeguro;
    delete DS_UnidadeMedida;
    delete Q_ResponsavelSeguro;
    delete Q_UnidadeMedida;
    if (F_Fretes_CTRC_Detalhe == this) F_Fretes_CTRC_Detalhe = nullptr;
}

db::Query& TF_Fretes_CTRC_Detalhe::frete() const { return *lista_->Q_Fretes; }

void TF_Fretes_CTRC_Detalhe::FocaCampo(const QString& nome) {
    auto* w = findChild<QWidget*>(nome);
    if (!w) return;
    for (ui::TabSheet* p : {TabSheet1, TabSheet3, TabSheet2})
        if (p->isAncestorOf(w)) PageControl1->setActivePage(p);
    w->setFocus();
}

void TF_Fretes_CTRC_Detalhe::abreNotas() {
    Q_FreteCTRCNota->close();
    Q_FreteCTRCNota->paramByName("ID_FRETE_CTRC").setValue(frete().fieldByName("ID_FRETE_CTRC").value());
    Q_FreteCTRCNota->open();
    for (const char* c : {"BASE_CALCULO_ICMS", "VALOR_ICMS", "BASE_CALCULO_ICMS_ST", "VALOR_ICMS_ST", "VALOR_PRODUTOS",
                          "VALOR_TOTAL_NF"})
        Q_FreteCTRCNota->fieldByName(c).setDisplayFormat(",0.00");
}

void TF_Fretes_CTRC_Detalhe::FormShow() {
    FirstTabField = DBEdit1;
    TF_DetailGrid2::FormShow();
    db::Query& q = frete();
    for (db::Query* c : {Q_ResponsavelSeguro, Q_UnidadeMedida}) {
        c->close();
        c->open();
    }
    for (ui::DBLookupComboBox* c : {DBLookupComboBox1, DBLookupComboBox2}) c->reloadList();
    InicForm = true;
    v_old_natureza_carga = q.fieldByName("ID_NATUREZA_CARGA").asFloat();
    PageControl1->setActivePage(TabSheet1);
    if (q.state() == db::DataSetState::Insert) {
        q.fieldByName("ID_FRETE_CTRC").setValue(ProximoSequencial("KORVA_PEC.SQ_FRETE_CTRC"));
        db::Query& p = *lista_->Q_Parametros;
        const bool temParametros = p.active() && !p.isEmpty();
        const int ambiente = temParametros ? int(p.fieldByName("IDENTIFICACAO_AMBIENTE_CTE").asInteger()) : 0;
        const bool cte = temParametros && p.fieldByName("UTILIZA_CTE").asInteger() == 1 && ambiente == 1;
        const QVariant empresa = lista_->DBLookupComboBox1->keyValue();
        QVariant numero;
        if (ambiente == 2) {
            numero = p.fieldByName("CONTROLA_CTRC_EMPRESA").asInteger() == 1
                         ? base().connection().scalar(
                               "SELECT NVL(MAX(NUMERO_CTRC), 0) + 1 FROM KORVA_PEC.FRETE_CTRC WHERE CODIGO_EMPRESA = :E",
                               {{"E", empresa}})
                         : base().connection().scalar(
                               "SELECT NVL(MAX(F.NUMERO_CTRC), 0) + 1 FROM KORVA_PEC.FRETE_CTRC F WHERE F.CODIGO_EMPRESA IN"
                               " (SELECT CODIGO_EMPRESA FROM KORVA_VEN.PARAMETROS WHERE NVL(CONTROLA_CTRC_EMPRESA, 0) = 0)");
        } else if (cte) {
            numero = base().connection().scalar("SELECT KORVA_MAT.GERAR_NUMERO_CTE(:E) FROM DUAL", {{"E", empresa}});
        }
        q.fieldByName("NUMERO_CTRC").setValue(numero.isNull() ? QVariant(1) : numero);
        if (cte) {
            q.fieldByName("SERIE").setValue(p.fieldByName("SERIE_CTE").value());
        } else {
            const QVariant serie = base().connection().scalar(
                "SELECT CP.SERIE FROM KORVA_VEN.PARAMETROS P, KORVA_VEN.CATEGORIA_PEDIDO CP WHERE P.CODIGO_EMPRESA = :E"
                " AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.CATEGORIA_FRETE_SAIDA",
                {{"E", empresa}});
            q.fieldByName("SERIE").setValue(serie.isNull() ? QVariant("U") : serie);
        }
        q.fieldByName("DATA_EMISSAO").setValue(QDateTime(db::serverToday(), QTime()));
        q.fieldByName("PLACA").setEditMask("lll 9a99");
        q.fieldByName("QUEMPAGA").setValue(0);
        q.fieldByName("TIPO_PRECO").setValue(3);
    } else {
        if (q.fieldByName("ID_ENTIDADE_REMETENTE").asFloat() != 0) DBNumEdit6Exit();
        if (q.fieldByName("ID_ENTIDADE_DESTINATARIO").asFloat() != 0) DBNumEdit8Exit();
        if (q.fieldByName("ID_NATUREZA_CARGA").asFloat() != 0)
            Label60->setCaption(BuscaValor("KORVA_PEC.NATUREZA_CARGA", "DESCRICAO", "ID_NATUREZA_CARGA", {},
                                           q.fieldByName("ID_NATUREZA_CARGA").value()).toString());
        if (q.fieldByName("ID_CIDADE_PLACA").asFloat() != 0) mostraCidade("ID_CIDADE_PLACA", Label37, Label39);
        if (q.fieldByName("ID_PRECO_FRETE").asFloat() != 0) DBNumEdit7Exit();
        if (q.fieldByName("ID_CIDADE_COLETA").asFloat() != 0) mostraCidade("ID_CIDADE_COLETA", Label46, Label48);
        if (q.fieldByName("ID_CIDADE_ENTREGA").asFloat() != 0) mostraCidade("ID_CIDADE_ENTREGA", Label49, Label51);
        if (q.fieldByName("PROPRIEDADE_RURAL_REMETENTE").asInteger() == 1) DBEdit3Exit();
        if (q.fieldByName("PROPRIEDADE_RURAL_DESTINATARIO").asInteger() == 1) DBEdit4Exit();
    }
    PropRuralClick(true);
    PropRuralClick(false);
    HabilitaBotoesVeiculo(q.fieldByName("CODIGO_VEICULO").isNull());
    DBEdit23Exit();
    const bool liberado = q.fieldByName("LIBERADO").asInteger() == 1;
    for (QWidget* w : {static_cast<QWidget*>(TabSheet1), static_cast<QWidget*>(TabSheet3),
                       static_cast<QWidget*>(PanelButton)})
        w->setEnabled(!liberado);
    // The transported goods: every field of the group and the cargo nature's lookup.
    for (QWidget* w : std::initializer_list<QWidget*>{DBNumEdit9, B_NaturezaCarga,
                                                      DBNumEdit1, DBEdit16, DBNumEdit2, DBEdit18, DBNumEdit4,
                                                      DBLookupComboBox2})
        w->setEnabled(!liberado);
    abreNotas();
}

void TF_Fretes_CTRC_Detalhe::Calcula_Total() {
    db::Query& q = frete();
    auto v = [&](const char* c) { return q.fieldByName(c).asFloat(); };
    const double base = v("VALOR_SEC_CAT") + v("VALOR_SUBTOTAL") + v("VALOR_DESPESAS") + v("VALOR_PEDAGIO") +
                        v("VALOR_OUTROS");
    if (q.state() == db::DataSetState::Browse) q.edit();
    // The base and the total are amounts in cents, as the list reads them back: a total of the unrounded
    // ICMS would be stored with the ICMS's own decimals and shown, printed and stored again differently.
    const auto centavos = [](double valor) { return db::roundedDecimalText(valor, 2).toDouble(); };
    q.fieldByName("BASE_CALCULO").setValue(centavos(base));
    db::Query& p = *lista_->Q_Parametros;
    const bool tomador = p.active() && !p.isEmpty() && p.fieldByName("ICMS_PAGO_TOMADOR").asInteger() != 0;
    q.fieldByName("VALOR_TOTAL").setValue(centavos(tomador ? base + v("VALOR_ICMS") : base));
}

void TF_Fretes_CTRC_Detalhe::DBNumEdit7Exit() {
    db::Query& q = frete();
    const double codigo = q.fieldByName("ID_PRECO_FRETE").asFloat();
    if (codigo == 0) {
        Valor_Frete = 0;
        InicForm = false;
        return;
    }
    const db::ResultSet r = base().connection().select(
        "SELECT NVL(VALOR_FRETE, 0), NVL(VALOR_PEDAGIO, 0), COMPLEMENTO_CIDADE, TIPO_FRETE FROM KORVA_PEC.PRECO_FRETE"
        " WHERE ID_PRECO_FRETE = :P AND CODIGO_EMPRESA = :E",
        {{"P", codigo}, {"E", lista_->DBLookupComboBox1->keyValue()}});
    if (r.rows.isEmpty()) {
        ui::showMessage("Código preço frete inválido", ui::MessageKind::Error);
        DBNumEdit7->setFocus();
        q.fieldByName("ID_PRECO_FRETE").clear();
        throw ui::Abort();
    }
    const QVector<QVariant>& t = r.rows.first();
    Valor_Frete = t[0].toDouble();
    Label62->setCaption(t[2].toString());
    if (q.state() == db::DataSetState::Browse) q.edit();
    q.fieldByName("TIPO_PRECO").setValue(t[3]);
    if (!InicForm && codigo != v_old_id_preco_frete) q.fieldByName("VALOR_PEDAGIO").setValue(t[1]);
    Label65->setCaption(db::formatFloat("###,##0.00", Valor_Frete));
    DBNumEdit11->setFocus();
    DBNumEdit11Enter();
    Calcula_Total();
    InicForm = false;
}

void TF_Fretes_CTRC_Detalhe::DBNumEdit11Enter() {
    db::Query& q = frete();
    const double peso = q.fieldByName("PESO_FRETE").asFloat();
    if (Valor_Frete > 0 && peso > 0) {
        if (q.state() == db::DataSetState::Browse) q.edit();
        const double valor = TruncaDecimais(3, db::oracleDecimal(peso / 1000 * Valor_Frete));
        q.fieldByName("VALOR_SUBTOTAL").setValue(TruncaDecimais(2, valor));
    }
}

void TF_Fretes_CTRC_Detalhe::DBNumEdit16Exit() {
    db::Query& q = frete();
    const QString base = q.fieldByName("BASE_CALCULO").asString(), aliquota = q.fieldByName("ALIQUOTA").asString();
    if (base.isEmpty() || aliquota.isEmpty() || q.fieldByName("BASE_CALCULO").asFloat() == 0 ||
        q.fieldByName("ALIQUOTA").asFloat() == 0)
        return;
    q.fieldByName("VALOR_ICMS")
        .setValue(db::oracleDecimal(q.fieldByName("BASE_CALCULO").asFloat() * (q.fieldByName("ALIQUOTA").asFloat() / 100)));
}

void TF_Fretes_CTRC_Detalhe::DBNumEdit6Exit() {
    const db::ResultSet r = base().connection().select(
        "SELECT NOME, ENDERECO || ' ' || NUMERO, CIDADE, UF, CPF_CNPJ, RG_INSCRICAO FROM KORVA_VEN.ENTIDADE"
        " WHERE ID_ENTIDADE = :E",
        {{"E", frete().fieldByName("ID_ENTIDADE_REMETENTE").value()}});
    const QVector<QVariant> e = r.rows.isEmpty() ? QVector<QVariant>(6) : r.rows.first();
    ui::Label* rotulos[] = {Label8, Label11, Label15, Label18, Label52, Label53};
    for (int i = 0; i < 6; ++i) rotulos[i]->setCaption(e[i].toString());
}

void TF_Fretes_CTRC_Detalhe::mostraCidade(const char* coluna, ui::Label* cidade, ui::Label* uf) {
    const db::Field& f = frete().fieldByName(coluna);
    if (QString(coluna) == "ID_CIDADE_PLACA" && vazio(f)) return;
    const db::ResultSet r = base().connection().select(
        "SELECT DESCRICAO, UF FROM KORVA_FIN.CIDADE WHERE ID_CIDADE = :C", {{"C", f.value()}});
    cidade->setCaption(r.rows.isEmpty() ? QString() : r.rows.first()[0].toString());
    uf->setCaption(r.rows.isEmpty() ? QString() : r.rows.first()[1].toString());
}

void TF_Fretes_CTRC_Detalhe::PropRuralClick(bool remetente) {
    ui::DBCheckBox* caixa = remetente ? cb_PropRuralRemetente : cb_PropRuralDestinatario;
    ui::DBEdit* codigo = remetente ? DBEdit3 : DBEdit4;
    ui::SpeedButton* botao = remetente ? B_PropriedadeRemet : B_PropriedadeDest;
    const bool marcada = caixa->isChecked();
    codigo->setVisible(marcada);
    botao->setVisible(marcada);
    if (marcada) return;
    db::Query& q = frete();
    const char* coluna = remetente ? "ID_PROPRIEDADE_REMETENTE" : "ID_PROPRIEDADE_DESTINATARIO";
    if (q.fieldByName(coluna).isNull()) return;
    if (q.state() == db::DataSetState::Browse) q.edit();
    q.fieldByName(coluna).clear();
}

void TF_Fretes_CTRC_Detalhe::EscolhePropriedade(QObject* Sender) {
    const bool remetente = Sender == B_PropriedadeRemet;
    db::Query& q = frete();
    ui::DBEdit* codigo = remetente ? DBEdit3 : DBEdit4;
    codigo->setFocus();
    db::Params entidade;
    entidade.add("ENTIDADE", q.fieldByName(remetente ? "ID_ENTIDADE_REMETENTE" : "ID_ENTIDADE_DESTINATARIO").asInteger());
    const QVariant v = PesquisaFrete(
        "SELECT P.DESCRICAO \"Propriedade\", C.DESCRICAO \"Cidade\", C.UF \"UF\", P.ID_PROPRIEDADE_RURAL"
        " \"id_propriedade_rural\"\n  FROM KORVA_PEC.PROPRIEDADE_RURAL P LEFT JOIN KORVA_FIN.CEP CEP ON CEP.CEP = P.CEP"
        " LEFT JOIN KORVA_FIN.CIDADE C ON C.ID_CIDADE = NVL(CEP.CODIGO_CIDADE, CEP.ID_CIDADE)\n"
        " WHERE P.ID_ENTIDADE = :ENTIDADE ORDER BY 1, 2",
        4, 1, 1, entidade);
    if (v.isNull()) return;
    if (q.state() == db::DataSetState::Browse) q.edit();
    q.fieldByName(remetente ? "ID_PROPRIEDADE_REMETENTE" : "ID_PROPRIEDADE_DESTINATARIO").setValue(v);
    remetente ? DBEdit3Exit() : DBEdit4Exit();
}

namespace {

// The list's property query for a code: "Propriedade", "Cidade", "UF", "Inscricao", "CPF"; empty when unknown.
QVector<QVariant> propriedade(db::Query& consulta, const QVariant& codigo) {
    consulta.close();
    consulta.paramByName("Propriedade").setValue(codigo);
    consulta.open();
    if (consulta.isEmpty()) return {};
    QVector<QVariant> r;
    for (const char* c : {"Propriedade", "Cidade", "UF", "Inscricao", "CPF"}) r << consulta.fieldByName(c).value();
    return r;
}

// The recipient's address columns from a party chosen on a new bill, or changed (by `chave`) on an altered one;
// re-entering the same code keeps an address edited by hand.
void enderecoDestinatario(db::Query& q, const char* chave, const QVariant& endereco, const QVariant& cidade,
                          const QVariant& uf) {
    const bool mudou = q.state() == db::DataSetState::Insert ||
                       (q.state() == db::DataSetState::Edit && q.fieldByName(chave).value() != q.fieldByName(chave).oldValue());
    if (!mudou) return;
    q.fieldByName("ENDERECO_DESTINATARIO").setValue(endereco);
    q.fieldByName("CIDADE_DESTINATARIO").setValue(cidade);
    q.fieldByName("UF_DESTINATARIO").setValue(uf);
}

}  // namespace

void TF_Fretes_CTRC_Detalhe::DBEdit3Exit() {
    const QVector<QVariant> p =
        propriedade(*lista_->Q_PropriedadeRural, frete().fieldByName("ID_PROPRIEDADE_REMETENTE").value());
    if (p.isEmpty()) return;
    Label11->setCaption(p[0].toString());
    Label15->setCaption(p[1].toString());
    Label18->setCaption(p[2].toString());
    Label52->setCaption(p[4].toString());
    Label53->setCaption(p[3].toString());
}

void TF_Fretes_CTRC_Detalhe::DBEdit4Exit() {
    db::Query& q = frete();
    const QVector<QVariant> p = propriedade(*lista_->Q_PropriedadeRural, q.fieldByName("ID_PROPRIEDADE_DESTINATARIO").value());
    if (p.isEmpty()) return;
    enderecoDestinatario(q, "ID_PROPRIEDADE_DESTINATARIO", p[0], p[1], p[2]);
    Label59->setCaption(p[4].toString());
    Label58->setCaption(p[3].toString());
}

void TF_Fretes_CTRC_Detalhe::DBNumEdit8Exit() {
    db::Query& q = frete();
    const db::ResultSet r = base().connection().select(
        "SELECT ENDERECO || ' ' || NUMERO, CIDADE, UF, TIPO_ENTIDADE, NOME, CPF_CNPJ, RG_INSCRICAO FROM KORVA_VEN.ENTIDADE"
        " WHERE ID_ENTIDADE = :E",
        {{"E", q.fieldByName("ID_ENTIDADE_DESTINATARIO").value()}});
    for (ui::Label* l : {Label54, Label59, Label58}) l->setCaption({});
    if (r.rows.isEmpty()) return;
    const QVector<QVariant>& e = r.rows.first();
    Label54->setCaption(e[4].toString());
    enderecoDestinatario(q, "ID_ENTIDADE_DESTINATARIO", e[0], e[1], e[2]);
    Label59->setCaption(e[5].toString());
    Label58->setCaption(e[6].toString());
    const bool editavel = e[3].toString() == "E";
    for (ui::DBEdit* c : {DBEdit14, DBEdit15, DBEdit17}) c->setReadOnly(!editavel);
}

void TF_Fretes_CTRC_Detalhe::DBEdit28Exit() {
    db::Query& q = frete();
    const db::ResultSet r = base().connection().select(
        "SELECT NOME, ENDERECO || ' ' || NUMERO, CIDADE, UF, CPF_CNPJ, RG_INSCRICAO FROM KORVA_VEN.ENTIDADE"
        " WHERE ID_ENTIDADE = :E",
        {{"E", q.fieldByName("ID_ENTIDADE_CONSIGNATARIO").value()}});
    const QVector<QVariant> e = r.rows.isEmpty() ? QVector<QVariant>(6) : r.rows.first();
    if (q.state() == db::DataSetState::Browse) q.edit();
    q.fieldByName("NOME_CONSIGNATARIO").setValue(e[0]);
    const bool mudou = q.state() == db::DataSetState::Insert ||
                       q.fieldByName("ID_ENTIDADE_CONSIGNATARIO").value() != q.fieldByName("ID_ENTIDADE_CONSIGNATARIO").oldValue();
    if (mudou) {
        q.fieldByName("ENDERECO_CONSIGNATARIO").setValue(e[1]);
        q.fieldByName("CIDADE_CONSIGNATARIO").setValue(e[2]);
        q.fieldByName("UF_CONSIGNATARIO").setValue(e[3]);
    }
    q.fieldByName("CPF_CNPJ_CONSIGNATARIO").setValue(e[4]);
    q.fieldByName("RG_INSC_CONSIGNATARIO").setValue(e[5]);
}

void TF_Fretes_CTRC_Detalhe::DBEdit23Exit() {
    // A tax situation with a reduction type opens the reduction rate; its value is never changed here.
    const bool reducao = !BuscaValor("KORVA_FIS.SITUACAO_TRIBUTARIA", "CODIGO_SITUACAO_TRIBUTARIA",
                                     "CODIGO_SITUACAO_TRIBUTARIA", "NVL(CODIGO_TIPO_REDUCAO, 0) <> 0",
                                     frete().fieldByName("SITUACAO_TRIBUTACAO_ICMS").asString())
                              .isNull();
    DBNumEdit3->setEnabled(reducao);
    ui::setColor(DBNumEdit3, reducao ? QColor(Qt::white) : QColor(Qt::lightGray));
}

void TF_Fretes_CTRC_Detalhe::DBEdit9Exit() {
    const QString uf = frete().fieldByName("UF_PLACA_V").asString().trimmed();
    if (uf.isEmpty()) return;
    if (BuscaValor("KORVA_MAT.ESTADO", "NOME", "UF", {}, uf).toString().isEmpty()) {
        ui::showMessage("Unidade de Federação não localizada! Verifique se foi informada corretamente.",
                        ui::MessageKind::Information);
        DBEdit9->setFocus();
        throw ui::Abort();
    }
}

void TF_Fretes_CTRC_Detalhe::DBNumEdit9Exit() {
    db::Query& q = frete();
    v_new_natureza_carga = q.fieldByName("ID_NATUREZA_CARGA").asFloat();
    if (vazio(q.fieldByName("ID_NATUREZA_CARGA"))) {
        ui::showMessage("A Natureza da Carga é de preenchimento Obrigatório!", ui::MessageKind::Information);
        DBNumEdit9->setFocus();
        throw ui::Abort();
    }
    Label60->setCaption(BuscaValor("KORVA_PEC.NATUREZA_CARGA", "DESCRICAO", "ID_NATUREZA_CARGA", {},
                                   q.fieldByName("ID_NATUREZA_CARGA").value()).toString());
    if (v_old_natureza_carga == v_new_natureza_carga) return;
    Frete_Natureza_Operacao(vazio(q.fieldByName("QUEMPAGA")) ? -1 : int(q.fieldByName("QUEMPAGA").asInteger()),
                            Label18->caption(), q.fieldByName("UF_DESTINATARIO").asString());
}

void TF_Fretes_CTRC_Detalhe::Frete_Natureza_Operacao(int QuemPaga, const QString& UF_Remetente,
                                                     const QString& UF_Destinatario) {
    if (UF_Remetente.trimmed().isEmpty() || UF_Remetente == "-") {
        ui::showMessage("U.F. do Remetente inexistente ou não Informado!");
        throw ui::Abort();
    }
    if (UF_Destinatario.trimmed().isEmpty() || UF_Destinatario == "-") {
        ui::showMessage("U.F. do Destinatário inexistente ou não Informado!");
        throw ui::Abort();
    }
    if (QuemPaga < 0 || QuemPaga > 3) {
        ui::showMessage("Tipo de Frete(Pago/A Pagar) não Informado!");
        throw ui::Abort();
    }
    const QVariant cfop = base().connection().scalar(
        "SELECT MIN(CODIGO_NATUREZA_OPERACAO) FROM (SELECT N.CODIGO_NATUREZA_OPERACAO FROM"
        " KORVA_VEN.NATUREZA_OPERACAO_FRETE N WHERE N.UF_REMETENTE = :R AND N.UF_DESTINATARIO = :D AND ROWNUM = 1)",
        {{"R", UF_Remetente}, {"D", UF_Destinatario}});
    if (!cfop.isNull()) frete().fieldByName("CODIGO_NATUREZA_OPERACAO").setValue(cfop);
}

void TF_Fretes_CTRC_Detalhe::DBEdit22Exit() {
    db::Query& q = frete();
    if (q.fieldByName("CODIGO_VEICULO").asString().trimmed().isEmpty()) {
        HabilitaBotoesVeiculo(true);
        return;
    }
    const QVariant descricao = base().connection().scalar(
        "SELECT SUBSTR(KORVA_FRO.DESCRICAO_EQUIPAMENTO(:C), 1, 30) FROM DUAL", {{"C", q.fieldByName("CODIGO_VEICULO").asInteger()}});
    if (descricao.isNull()) {
        ui::showMessage("O veículo informado não existe cadastrado no módulo patrimonial!", ui::MessageKind::Error);
        DBEdit22->setFocus();
        HabilitaBotoesVeiculo(true);
        return;
    }
    q.fieldByName("DESCRICAO_VEICULO").setValue(descricao);
    DBEdit8->setFocus();
    const db::ResultSet r = base().connection().select(
        "SELECT SUBSTR(M.DESCRICAO, 1, 15), E.NUMERO_PLACA, E.UF_PLACA, E.PLACA_CARRETA FROM KORVA_FRO.EQUIPAMENTO E"
        " LEFT JOIN KORVA_FRO.MARCA M ON M.CODIGO_MARCA = E.CODIGO_MARCA WHERE E.ID_EQUIPAMENTO = :C",
        {{"C", q.fieldByName("CODIGO_VEICULO").asInteger()}});
    if (!r.rows.isEmpty()) {
        q.fieldByName("MARCA_VEICULO").setValue(r.rows.first()[0]);
        q.fieldByName("PLACA").setValue(r.rows.first()[1]);
        q.fieldByName("UF_PLACA_V").setValue(r.rows.first()[2]);
        q.fieldByName("PLACA_CARRETA").setValue(r.rows.first()[3]);
    }
    HabilitaBotoesVeiculo(false);
}

void TF_Fretes_CTRC_Detalhe::HabilitaBotoesVeiculo(bool habilita) {
    for (ui::DBEdit* e : {DBEdit2, DBEdit5, DBEdit9, DBEdit11}) {
        e->setEnabled(habilita);
        ui::setColor(e, habilita ? QColor(Qt::white) : QColor(Qt::lightGray));
    }
    SpeedButton3->setEnabled(habilita);
    // A fleet vehicle leaves the plate city as it is.
    if (habilita) {
        DBEdit8->setEnabled(true);
        ui::setColor(DBEdit8, Qt::white);
        b_Cidade_Veiculo->setEnabled(true);
    }
}

void TF_Fretes_CTRC_Detalhe::B_InsereObservacaoClick() {
    db::Query& q = frete();
    const QString atual = q.fieldByName("OBSERVACAO").asString();
    if (atual.size() >= 93) {
        ui::showMessage("Não há espaço suficiente para colar a Observação padrão!!!");
        return;
    }
    db::Query& p = *lista_->Q_Parametros;
    const QString padrao = p.active() && !p.isEmpty() ? p.fieldByName("OBSERVACAO_CTRC").asString() : QString();
    if (q.state() == db::DataSetState::Browse) q.edit();
    q.fieldByName("OBSERVACAO").setValue(atual.isEmpty() ? padrao : atual + "\n" + padrao);
}

namespace {

// Puts a lookup button just after its field, in the field's own row.
bool poeAoLado(QLayout* l, QWidget* campo, QWidget* botao) {
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem* item = l->itemAt(i);
        if (item->widget() == campo) {
            if (auto* linha = qobject_cast<QBoxLayout*>(l)) {
                linha->insertWidget(i + 1, botao);
                return true;
            }
        }
        if (item->layout() && poeAoLado(item->layout(), campo, botao)) return true;
    }
    return false;
}

}  // namespace

ui::SpeedButton* TF_Fretes_CTRC_Detalhe::lookup(ui::DBEdit* campo, const QString& botao, const char* coluna,
                                                const QString& sql, int resultado, int padrao, int operador,
                                                bool saida) {
    return lookup(campo, botao, coluna, [sql, resultado, padrao, operador] {
        return PesquisaFrete(sql, resultado, padrao, operador);
    }, saida);
}

ui::SpeedButton* TF_Fretes_CTRC_Detalhe::lookup(ui::DBEdit* campo, const QString& botao, const char* coluna,
                                                std::function<QVariant()> pesquisa, bool saida) {
    auto* b = new ui::SpeedButton(campo->parentWidget(), botao, "...");
    if (!campo->parentWidget()->layout() || !poeAoLado(campo->parentWidget()->layout(), campo, b)) b->setVisible(false);
    campo->onKeyDown = [b](QObject*, int& k, Qt::KeyboardModifiers) {
        if (k == Qt::Key_F3 && b->isEnabled()) b->click();
    };
    const QString nome = coluna;
    b->onClick = [this, campo, nome, pesquisa = std::move(pesquisa), saida](QObject*) {
        campo->setFocus();
        const QVariant v = pesquisa();
        if (v.isNull()) {
            // The tax situation's exit runs whether or not a value was chosen.
            if (nome == "SITUACAO_TRIBUTACAO_ICMS" && campo->onExit) campo->onExit(campo);
            return;
        }
        db::Query& q = frete();
        if (q.state() == db::DataSetState::Browse) q.edit();
        q.fieldByName(nome).setValue(v);
        if (saida && campo->onExit) campo->onExit(campo);
    };
    return b;
}

void TF_Fretes_CTRC_Detalhe::SpeedButton2Click() {
    db::Query& q = frete();
    // The products of the notes of the transported note's number, as typed on the bill; a frozen product
    // among them makes the frozen text win ('CONGELADO' sorts first).
    const QVariant primeiro = base().connection().scalar(
        "SELECT MIN(TRIM(T.DESCRICAO)) FROM KORVA_VEN.TIPO_CONSERVACAO T, KORVA_VEN.PRODUTO P,"
        " KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_MAT.NOTA_SAIDA NS WHERE NS.NOTA_SAIDA = :N"
        " AND I.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA AND P.SEQUENCIAL_PRODUTO ="
        " I.SEQUENCIAL_PRODUTO AND T.CODIGO_TIPO_CONSERVACAO = P.CODIGO_TIPO_CONSERVACAO"
        " AND TRIM(T.DESCRICAO) IN ('RESFRIADO', 'CONGELADO')",
        {{"N", q.fieldByName("NOTA_SAIDA_TRANSPORTADA").value()}});
    QString texto;
    if (!primeiro.isNull() && q.fieldByName("NOTA_PROPRIA").asInteger() == 1)
        texto = primeiro.toString() == "CONGELADO" ? "MANTER CONGELADO DE -25C A -15C " : "MANTER RESFRIADO DE 0C A 5C ";
    if (q.state() == db::DataSetState::Browse) q.edit();
    const QString atual = q.fieldByName("OBSERVACAO").asString();
    q.fieldByName("OBSERVACAO").setValue(atual.isEmpty() ? texto : atual + "\n" + texto);
}

void TF_Fretes_CTRC_Detalhe::B_AdicionaClick() {
    db::Query& q = frete();
    if (q.state() == db::DataSetState::Insert || q.state() == db::DataSetState::Edit) {
        Grava();
        q.edit();
    }
    F_Frete_CTRC_Nota->NovoRegistro(*Q_FreteCTRCNota);
    abreNotas();
}

void TF_Fretes_CTRC_Detalhe::B_AlteraClick() {
    if (Q_FreteCTRCNota->isEmpty()) return;
    F_Frete_CTRC_Nota->AlteraRegistro(*Q_FreteCTRCNota);
    abreNotas();
}

void TF_Fretes_CTRC_Detalhe::B_ExcluiClick() {
    if (Q_FreteCTRCNota->isEmpty()) return;
    F_Frete_CTRC_Nota->ExcluiRegistro(*Q_FreteCTRCNota);
    abreNotas();
}
