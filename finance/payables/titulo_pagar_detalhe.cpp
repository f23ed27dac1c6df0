/*
 * Builds and drives the window that shows and edits one payable title, with its cost lines,
 * payment modalities, occurrences, attachments and incoming notes on tabs. The title row is the
 * list window's own query, so its edit state and pending updates are shared with the list. The
 * constructor creates the controls, the satellite queries and their posting rules; FormShow then
 * opens the satellites by the title's key and decides which controls are enabled. Saving goes
 * through Grava, or through Gravar in the return mode, and both store dropped note links together
 * with the title. FormClose settles pending changes and enables the controls again, because the
 * same window object is shown for one title after another.
 */
#include "finance/payables/titulo_pagar_detalhe.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <cmath>

#include "finance/modalities/titulo_modalidade_eventos.h"
#include "finance/modalities/titulo_pagar_detalhe_modalidade.h"
#include "finance/payables/gerar_parcelas_contas_pagar.h"
#include "finance/payables/titulo_pagar.h"
#include "finance/payables/titulo_pagar_detalhe_anexos.h"
#include "finance/payables/titulo_pagar_detalhe_anexos_nota_entrada.h"
#include "finance/payables/titulo_pagar_detalhe_custo.h"
#include "finance/payables/titulo_pagar_detalhe_ocorrencia.h"
#include "finance/payables/titulo_pagar_vencimentos_notas_entrada.h"
#include "framework/form5.h"
#include "framework/entry_grid5.h"
#include "finance/payables/rotinas_pagar.h"
#include "framework/korva.h"
#include "framework/korva_forms.h"
#include "framework/pesquisa_global2.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"

// Set by the constructor and cleared by the destructor, which does so only if it still points at
// the window being destroyed. It is null while no such window exists.
TF_Titulo_Pagar_Detalhe* F_Titulo_Pagar_Detalhe = nullptr;

namespace {
using pagar::conexao;
using pagar::recusa;
using pagar::usuario;
using pagar::valor;

using pagar::novaQuery;

// Column list and value list are matched by position, so a column added to one needs its value at
// the same place in the other. Dates lose their time of day through TRUNC, missing charges become
// 0, a missing approval status becomes 'N', and the creation date is the database's clock.
const char* kInsert =
    "INSERT /*PRG #4044*/ INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, ORIGEM, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,\n"
    " SEQUENCIAL_ESPECIE_TITULO, NUMERO_TITULO, CODIGO_FORNECEDOR, CODIGO_CLIENTE, ID_CONTRATO, DOCUMENTO, DATA_EMISSAO,\n"
    " DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, DATA_DESCONTO, VALOR, CODIGO_INDICE, MULTA, MORA_DIARIA, ABATIMENTO, DESPESAS,\n"
    " DESCONTO_DIARIO, JUROS_MULTA, JUROS_MORA, VALOR_JUROS, DESCONTO, TIPO_DESCONTO, NUMERO_TITULO_BANCO, CODIGO_BANCO,\n"
    " TAXA_BOLETO, OBSERVACAO, OBSERVACAO_PAGFOR, DATA_FECHAMENTO_CAMBIO, VALOR_FECHAMENTO_CAMBIO, CODIGO_FAVORECIDO,\n"
    " ID_ORDEM_VENDA, VALOR_DOCUMENTO, CODIGO_USUARIO, SEQUENCIAL_NOTA_ENTRADA, ID_ADIANTAMENTO_FORNECEDOR, SEQUENCIAL_ROMANEIO,\n"
    " MODALIDADE_PAGAMENTO, CAMPO_LIVRE, CODIGO_BANCO_FORNECEDOR, CODIGO_AGENCIA_FORNECEDOR, DIGITO_AGENCIA_FORNECEDOR,\n"
    " CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_FORNECEDOR, TIPO_DOCUMENTO, FINALIDADE_DOC, TIPO_CONTA, INSTRUCAO, CARTEIRA,\n"
    " FATOR_VENCIMENTO, DIGITO_CODIGO_BARRA, NOSSO_NUMERO, RAZAO_SOCIAL_FAVORECIDO, TIPO_PESSOA_FAVORECIDO,\n"
    " CNPJ_CPF_FAVORECIDO, VALOR_CARTEIRA, USUARIO_CRIACAO, COMPRA_GADO_APROVADA, ID_BOLETIM_OCORRENCIA_DEV,\n"
    " ID_BOLETIM_OCORRENCIA_GNRE, SEQUENCIAL_TRIBUTACAO_ENTRADA, ID_CTE_VIAGEM, ID_CONTA_CORRENTE_ENTIDADE, ID_CONTRATO_CAMBIO,\n"
    " CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR_PAGO, SITUACAO_APROVACAO, DATA_CRIACAO)\n"
    "VALUES (:SEQUENCIAL_TITULO_PAGAR, :ORIGEM, :CODIGO_EMPRESA, :CODIGO_EMPRESA_LOCAL, :SEQUENCIAL_ESPECIE_TITULO,\n"
    " :NUMERO_TITULO, :CODIGO_FORNECEDOR, :CODIGO_CLIENTE, :ID_CONTRATO, :DOCUMENTO, TRUNC(:DATA_EMISSAO),\n"
    " TRUNC(:DATA_VENCIMENTO_ORIGINAL), TRUNC(:DATA_VENCIMENTO), TRUNC(:DATA_DESCONTO), :VALOR, :CODIGO_INDICE, NVL(:MULTA, 0),\n"
    " NVL(:MORA_DIARIA, 0), NVL(:ABATIMENTO, 0), NVL(:DESPESAS, 0), NVL(:DESCONTO_DIARIO, 0), NVL(:JUROS_MULTA, 0),\n"
    " NVL(:JUROS_MORA, 0), NVL(:VALOR_JUROS, 0), :DESCONTO, :TIPO_DESCONTO, NVL(:NUMERO_TITULO_BANCO, '.'), :CODIGO_BANCO,\n"
    " :TAXA_BOLETO, :OBSERVACAO, :OBSERVACAO_PAGFOR, TRUNC(:DATA_FECHAMENTO_CAMBIO), :VALOR_FECHAMENTO_CAMBIO,\n"
    " :CODIGO_FAVORECIDO, :ID_ORDEM_VENDA, NVL(:VALOR_DOCUMENTO, 0), :CODIGO_USUARIO, :SEQUENCIAL_NOTA_ENTRADA,\n"
    " :ID_ADIANTAMENTO_FORNECEDOR, :SEQUENCIAL_ROMANEIO, :MODALIDADE_PAGAMENTO, :CAMPO_LIVRE, :CODIGO_BANCO_FORNECEDOR,\n"
    " :CODIGO_AGENCIA_FORNECEDOR, :DIGITO_AGENCIA_FORNECEDOR, :CONTA_CORRENTE_FORNECEDOR, :DIGITO_CONTA_FORNECEDOR,\n"
    " :TIPO_DOCUMENTO, :FINALIDADE_DOC, :TIPO_CONTA, :INSTRUCAO, :CARTEIRA, :FATOR_VENCIMENTO, :DIGITO_CODIGO_BARRA,\n"
    " :NOSSO_NUMERO, :RAZAO_SOCIAL_FAVORECIDO, :TIPO_PESSOA_FAVORECIDO, :CNPJ_CPF_FAVORECIDO, :VALOR_CARTEIRA,\n"
    " :USUARIO_CRIACAO, :COMPRA_GADO_APROVADA, :ID_BOLETIM_OCORRENCIA_DEV, :ID_BOLETIM_OCORRENCIA_GNRE,\n"
    " :SEQUENCIAL_TRIBUTACAO_ENTRADA, :ID_CTE_VIAGEM, :ID_CONTA_CORRENTE_ENTIDADE, :ID_CONTRATO_CAMBIO,\n"
    " :CODIGO_OBJETO_CUSTO, :CODIGO_EMPENHO, NVL(:VALOR_PAGO, 0), NVL(:SITUACAO_APROVACAO, 'N'), SYSDATE)";

// Writes fewer columns than the insert: the note link, advance, shipment list
// (SEQUENCIAL_ROMANEIO), document value, CODIGO_USUARIO, paid value, approval status and creation
// date keep what is stored. Changing one of those fields in the row therefore has no effect on an
// existing title through this statement. This is why removeNotasDoTitulo clears
// SEQUENCIAL_NOTA_ENTRADA with an UPDATE of its own.
const char* kModify =
    "UPDATE /*PRG #4044*/ KORVA_FIN.TITULO_PAGAR SET ORIGEM = :ORIGEM, CODIGO_EMPRESA = :CODIGO_EMPRESA,\n"
    " CODIGO_EMPRESA_LOCAL = :CODIGO_EMPRESA_LOCAL, SEQUENCIAL_ESPECIE_TITULO = :SEQUENCIAL_ESPECIE_TITULO,\n"
    " NUMERO_TITULO = :NUMERO_TITULO, CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR, CODIGO_CLIENTE = :CODIGO_CLIENTE,\n"
    " ID_CONTRATO = :ID_CONTRATO, DOCUMENTO = :DOCUMENTO, DATA_EMISSAO = TRUNC(:DATA_EMISSAO),\n"
    " DATA_VENCIMENTO_ORIGINAL = TRUNC(:DATA_VENCIMENTO_ORIGINAL), DATA_VENCIMENTO = TRUNC(:DATA_VENCIMENTO),\n"
    " DATA_DESCONTO = TRUNC(:DATA_DESCONTO), VALOR = :VALOR, CODIGO_INDICE = :CODIGO_INDICE, MULTA = NVL(:MULTA, 0),\n"
    " MORA_DIARIA = NVL(:MORA_DIARIA, 0), ABATIMENTO = NVL(:ABATIMENTO, 0), DESPESAS = NVL(:DESPESAS, 0),\n"
    " DESCONTO_DIARIO = NVL(:DESCONTO_DIARIO, 0), JUROS_MULTA = NVL(:JUROS_MULTA, 0), JUROS_MORA = NVL(:JUROS_MORA, 0),\n"
    " VALOR_JUROS = NVL(:VALOR_JUROS, 0), DESCONTO = :DESCONTO, TIPO_DESCONTO = :TIPO_DESCONTO,\n"
    " NUMERO_TITULO_BANCO = NVL(:NUMERO_TITULO_BANCO, '.'), CODIGO_BANCO = :CODIGO_BANCO, TAXA_BOLETO = :TAXA_BOLETO,\n"
    " OBSERVACAO = :OBSERVACAO, OBSERVACAO_PAGFOR = :OBSERVACAO_PAGFOR, DATA_FECHAMENTO_CAMBIO = TRUNC(:DATA_FECHAMENTO_CAMBIO),\n"
    " VALOR_FECHAMENTO_CAMBIO = NVL(:VALOR_FECHAMENTO_CAMBIO, 0), CODIGO_FAVORECIDO = :CODIGO_FAVORECIDO,\n"
    " ID_ORDEM_VENDA = :ID_ORDEM_VENDA, MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO, CAMPO_LIVRE = :CAMPO_LIVRE,\n"
    " CODIGO_BANCO_FORNECEDOR = :CODIGO_BANCO_FORNECEDOR, CODIGO_AGENCIA_FORNECEDOR = :CODIGO_AGENCIA_FORNECEDOR,\n"
    " DIGITO_AGENCIA_FORNECEDOR = :DIGITO_AGENCIA_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR = :CONTA_CORRENTE_FORNECEDOR,\n"
    " DIGITO_CONTA_FORNECEDOR = :DIGITO_CONTA_FORNECEDOR, TIPO_DOCUMENTO = :TIPO_DOCUMENTO, FINALIDADE_DOC = :FINALIDADE_DOC,\n"
    " TIPO_CONTA = :TIPO_CONTA, INSTRUCAO = :INSTRUCAO, CARTEIRA = :CARTEIRA, FATOR_VENCIMENTO = :FATOR_VENCIMENTO,\n"
    " DIGITO_CODIGO_BARRA = :DIGITO_CODIGO_BARRA, NOSSO_NUMERO = :NOSSO_NUMERO, RAZAO_SOCIAL_FAVORECIDO = :RAZAO_SOCIAL_FAVORECIDO,\n"
    " TIPO_PESSOA_FAVORECIDO = :TIPO_PESSOA_FAVORECIDO, CNPJ_CPF_FAVORECIDO = :CNPJ_CPF_FAVORECIDO,\n"
    " VALOR_CARTEIRA = :VALOR_CARTEIRA, USUARIO_CRIACAO = :USUARIO_CRIACAO, COMPRA_GADO_APROVADA = :COMPRA_GADO_APROVADA,\n"
    " ID_BOLETIM_OCORRENCIA_DEV = :ID_BOLETIM_OCORRENCIA_DEV, ID_BOLETIM_OCORRENCIA_GNRE = :ID_BOLETIM_OCORRENCIA_GNRE,\n"
    " SEQUENCIAL_TRIBUTACAO_ENTRADA = :SEQUENCIAL_TRIBUTACAO_ENTRADA, ID_CTE_VIAGEM = :ID_CTE_VIAGEM,\n"
    " ID_CONTA_CORRENTE_ENTIDADE = :ID_CONTA_CORRENTE_ENTIDADE, ID_CONTRATO_CAMBIO = :ID_CONTRATO_CAMBIO,\n"
    " CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO = :CODIGO_EMPENHO\n"
    " WHERE SEQUENCIAL_TITULO_PAGAR = :OLD_SEQUENCIAL_TITULO_PAGAR";

}  // namespace

// Adapter through which the modality code reaches this window: it hands out the title, the
// modality rows and the calculations without knowing the window's class. It keeps a reference, so
// it must not outlive the window; the constructor creates it and the window owns it.
class TF_Titulo_Pagar_Detalhe::Modalidades : public DetalheTituloModalidade {
  public:
    explicit Modalidades(TF_Titulo_Pagar_Detalhe& d) : d_(d) {}
    db::Query& Q_Titulo_Modalidade() override { return *d_.Q_Titulo_Modalidade; }
    db::DataSource& DS_Titulo_Modalidade() override { return *d_.DS_Titulo_Modalidade; }
    db::Query& Q_TituloPagar() override { return d_.titulo(); }
    // The title's data source comes from the list window, like the title query itself, so controls
    // bound through this adapter follow the same current row as the ones here.
    db::DataSource* DS_TituloPagar() override { return d_.lista_->DS_TituloPagar; }
    int utiliza_devolucao() const override { return d_.lista_->utiliza_devolucao; }
    int v_nota_entrada_fechado() const override { return d_.v_nota_entrada_fechado ? 1 : 0; }
    // Read from the row at the moment of the call, so a supplier changed but not yet saved is
    // already seen.
    double CodigoFornecedor() const override { return d_.titulo().fieldByName("CODIGO_FORNECEDOR").asFloat(); }
    double ValorLiquidoCalculado() override { return d_.ValorLiquidoCalculado(); }
    double TotalPagoSemModalidade() override { return d_.TotalPagoSemModalidade(); }
    void Calcula_Valor_Liquido() override { d_.Calcula_Valor_Liquido(); }
    double ArredondaValor(double valor) override { return TF_Titulo_Pagar_Detalhe::ArredondaValor(valor); }
    // Saves the title on behalf of the modality code and leaves it in edit. The caller decides by
    // the argument whether the list's v_atualiza_modalidade flag is on during this save; the
    // previous value comes back afterwards.
    void GravaTitulo(bool atualizaModalidade) override {
        TF_Titulo_Pagar& lista = *d_.lista_;
        const bool antes = lista.v_atualiza_modalidade;
        lista.v_atualiza_modalidade = atualizaModalidade;
        // Restores the flag in its destructor, so the old value returns also when the save below
        // throws. A plain assignment after the save would be skipped in that case and the flag
        // would stay changed for later saves.
        struct Repoe {
            TF_Titulo_Pagar& l;
            bool v;
            ~Repoe() { l.v_atualiza_modalidade = v; }
        } repoe{lista, antes};
        // The save path follows the list's mode, as in B_GravaClick: Gravar stores the title
        // directly in the return mode, Grava goes through the base window otherwise.
        db::Query& t = d_.titulo();
        if (lista.utiliza_devolucao == 1)
            d_.Gravar(t);
        else
            d_.Grava();
        // The window goes on writing to the title after this save, so a row that came back in
        // browse state is put in edit again.
        if (t.state() == db::DataSetState::Browse) t.edit();
    }
    // Lets the modality rules switch the add button. The grid's menu item was built from the same
    // button.
    void HabilitaAdicionaModalidade(bool habilita) override { d_.SpeedButton1->setEnabled(habilita); }
    // The payee edit and its lookup button are switched together; the F3 handler tests the button,
    // so disabling the pair also stops the lookup by keyboard.
    void HabilitaFavorecido(bool habilita) override {
        d_.edtFavorecido->setEnabled(habilita);
        d_.btnFavorecido->setEnabled(habilita);
    }

  private:
    TF_Titulo_Pagar_Detalhe& d_;
};

// Loads the three statements that store the title row into the given update object. Update and
// delete find the row by :OLD_SEQUENCIAL_TITULO_PAGAR, and the update does not set the key column
// itself.
void TF_Titulo_Pagar_Detalhe::preparaGravacao(db::UpdateSql& gravacao) {
    gravacao.insertSQL.setText(kInsert);
    gravacao.modifySQL.setText(kModify);
    gravacao.deleteSQL.setText(
        "DELETE /*PRG #4044*/ FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :OLD_SEQUENCIAL_TITULO_PAGAR");
}

// The order of the construction matters: controls and queries first, then the handlers that use
// them, then the origin group, then the collection of read-only edits, and the child windows last.
// The title's query and data source are borrowed from the list, so the list must outlive this
// window.
TF_Titulo_Pagar_Detalhe::TF_Titulo_Pagar_Detalhe(TF_Titulo_Pagar* lista)
    : TF_DetailGrid2(lista, "F_Titulo_Pagar_Detalhe"), lista_(lista) {
    setCaption("Título Pagar Detalhe");
    F_Titulo_Pagar_Detalhe = this;
    MainTable = lista->Q_TituloPagar;
    ds_ = lista->DS_TituloPagar;

    // The button goes into the base window's tool bar, whose layout is taken to be a QHBoxLayout;
    // the static_cast does not check it.
    b_parcela = CriaBotaoBarra(ToolBar1, static_cast<QHBoxLayout*>(ToolBar1->layout()), "b_parcela", "G&erar Parcelas",
                               "Gera parcelas do título");
    AlargaAoTexto(b_parcela);
    b_parcela->onClick = [this](QObject*) { b_parcelaClick(); };

    // Header.
    Panel1 = new ui::Panel(this, "Panel1");
    Corpo->addWidget(Panel1);
    auto* cab = new QVBoxLayout(Panel1);
    RG_Origem = new ui::DBRadioGroup(Panel1, "RG_Origem", "Origem");
    RG_Origem->setColumns(4);
    cab->addWidget(RG_Origem);
    // Makes a labelled edit bound to a title field and, where a button address is given, the
    // lookup button next to it. The member pointers are filled through the references. With
    // nullptr for the button, as for the title number, the edit gets no F3 handling.
    auto linhaBotao = [&](QBoxLayout* linha, const QString& rotulo, ui::DBEdit*& edit, const char* nome, const char* campo,
                          ui::SpeedButton** botao, const char* nomeBotao) {
        edit = ui::labelled(linha, rotulo, new ui::DBEdit(Panel1, nome));
        edit->bind(ds_, campo);
        if (botao) {
            *botao = new ui::SpeedButton(Panel1, nomeBotao, "...");
            linha->addWidget(*botao);
            // Copies of the two pointers for the handler below: it runs long after this helper
            // returned, so it must hold the pointers by value and not the helper's reference
            // parameters.
            ui::DBEdit* e = edit;
            ui::SpeedButton* b = *botao;
            edit->onKeyDown = [b, e](QObject*, int& key, Qt::KeyboardModifiers) {
                // F3 acts as a click on the lookup button, and only while the button is enabled
                // and visible, so a locked field cannot be changed from the keyboard. The exit
                // rule runs right after, so a code picked in the lookup passes the same checks as
                // a typed one without waiting for the focus to leave.
                if (key == Qt::Key_F3 && b->isEnabled() && b->isVisible()) {
                    b->click();
                    if (e->onExit) e->onExit(e);
                }
            };
        }
    };
    auto* l1 = ui::addRow(cab);
    DBEditChave = ui::labelled(l1, "Chave", new ui::DBEdit(Panel1, "DBEditChave"));
    DBEditChave->bind(ds_, "SEQUENCIAL_TITULO_PAGAR");
    // The key is shown, not typed. Being read-only at this point, it is also picked up by the list
    // of such edits made near the end of the constructor.
    DBEditChave->setReadOnly(true);
    linhaBotao(l1, "Empresa", DBEdit20, "DBEdit20", "CODIGO_EMPRESA", &b_Empresa, "b_Empresa");
    DBTextEmpresa = new ui::DBText(Panel1, "DBTextEmpresa");
    DBTextEmpresa->bind(ds_, "RAZAO_SOCIAL_EMPRESA");
    l1->addWidget(DBTextEmpresa, 1);
    linhaBotao(l1, "Local", DBEdit13, "DBEdit13", "CODIGO_EMPRESA_LOCAL", &B_Local, "B_Local");
    DBTextLocal = new ui::DBText(Panel1, "DBTextLocal");
    DBTextLocal->bind(ds_, "RAZAO_SOCIAL_LOCAL");
    l1->addWidget(DBTextLocal, 1);
    auto* l2 = ui::addRow(cab);
    linhaBotao(l2, "Espécie", DBEdit15, "DBEdit15", "CODIGO_ESPECIE", &B_Especie, "B_Especie");
    DBTextEspecie = new ui::DBText(Panel1, "DBTextEspecie");
    DBTextEspecie->bind(ds_, "DESCRICAO_ESPECIE_TITULO");
    l2->addWidget(DBTextEspecie, 1);
    linhaBotao(l2, "Número", DBEdit1, "DBEdit1", "NUMERO_TITULO", nullptr, nullptr);
    linhaBotao(l2, "Contrato", DBEdit18, "DBEdit18", "ID_CONTRATO", &B_Contrato, "B_Contrato");
    linhaBotao(l2, "Matrícula", dbdtDocumento, "dbdtDocumento", "DOCUMENTO", &b_Matricula, "b_Matricula");
    auto* l3 = ui::addRow(cab);
    linhaBotao(l3, "Fornecedor", DBEdit2, "DBEdit2", "CODIGO_FORNECEDOR", &b_Fornecedor, "b_Fornecedor");
    DBTextFornecedor = new ui::DBText(Panel1, "DBTextFornecedor");
    DBTextFornecedor->bind(ds_, "RAZAO_SOCIAL_FORNECEDOR");
    l3->addWidget(DBTextFornecedor, 1);

    // The pages are created here in their tab order; PageControl1Change tells them apart by
    // pointer, so reordering the tabs does not affect its rules.
    PageControl1 = new ui::PageControl(this, "PageControl1");
    Corpo->addWidget(PageControl1, 1);
    TabSheet1 = PageControl1->addPage("TabSheet1", "Documento");
    TabSheet2 = PageControl1->addPage("TabSheet2", "Distribuição Financeira");
    tbFavorecido = PageControl1->addPage("tbFavorecido", "Favorecido");
    TabSheet4 = PageControl1->addPage("TabSheet4", "Modalidade Pagamento");
    TabSheet3 = PageControl1->addPage("TabSheet3", "Histórico Pagamento");
    TabSheet5 = PageControl1->addPage("TabSheet5", "Ocorrências");
    tabAnexos = PageControl1->addPage("tabAnexos", "Anexos");
    TabSheet6 = PageControl1->addPage("TabSheet6", "Nota Entrada");
    TabSheet7 = PageControl1->addPage("TabSheet7", "Histórico Cancelamento PagFor");
    tbs_Conversao = PageControl1->addPage("tbs_Conversao", "Conversão");
    tabTitulosAdiantamento = PageControl1->addPage("tabTitulosAdiantamento", "Títulos de Adiantamento");
    tbHistoricoCancelamentoBaixa = PageControl1->addPage("tbHistoricoCancelamentoBaixa", "Hist. Cancelamento Baixa");
    tbsHistoricoAprovacao = PageControl1->addPage("tbsHistoricoAprovacao", "Histórico Aprovação");
    // Several tabs load or refresh their data when they become active, see PageControl1Change;
    // their content is not up to date before that.
    PageControl1->onChange = [this](QObject*) { PageControl1Change(); };

    // "Documento".
    auto* doc = new QVBoxLayout(TabSheet1);
    // Shorthand for a labelled edit on the first tab bound to a title field. It returns the edit
    // so that the caller can store it, and the twin below does the same for dates.
    auto dbEdit = [&](QBoxLayout* linha, const QString& rotulo, const char* nome, const char* campo) {
        auto* e = ui::labelled(linha, rotulo, new ui::DBEdit(TabSheet1, nome));
        e->bind(ds_, campo);
        return e;
    };
    auto dbData = [&](QBoxLayout* linha, const QString& rotulo, const char* nome, const char* campo) {
        auto* e = ui::labelled(linha, rotulo, new ui::DBDateEdit(TabSheet1, nome));
        e->bind(ds_, campo);
        return e;
    };
    auto* d1 = ui::addRow(doc);
    // Label and edit are made separately here, unlike the other dates, because FormShow changes
    // this caption to "Movimento" under one billing method.
    LabelEmissao = new ui::Label(TabSheet1, "LabelEmissao", "Emissão");
    d1->addWidget(LabelEmissao);
    DBDateEdit1 = new ui::DBDateEdit(TabSheet1, "DBDateEdit1");
    DBDateEdit1->bind(ds_, "DATA_EMISSAO");
    d1->addWidget(DBDateEdit1);
    DBDateEdit2 = dbData(d1, "Vencimento Original", "DBDateEdit2", "DATA_VENCIMENTO_ORIGINAL");
    DBDateEdit3 = dbData(d1, "Vencimento", "DBDateEdit3", "DATA_VENCIMENTO");
    DBEdit4 = dbEdit(d1, "Moeda", "DBEdit4", "CODIGO_INDICE");
    b_indice = new ui::SpeedButton(TabSheet1, "b_indice", "...");
    d1->addWidget(b_indice);
    DBEdit7 = dbEdit(d1, "Valor", "DBEdit7", "VALOR");
    LabelCotacao = new ui::Label(TabSheet1, "LabelCotacao");
    d1->addWidget(LabelCotacao);
    auto* d2 = ui::addRow(doc);
    dbMultaPerc = dbEdit(d2, "Multa %", "dbMultaPerc", "JUROS_MULTA");
    DBEdit8 = dbEdit(d2, "Multa", "DBEdit8", "MULTA");
    dbMoraPerc = dbEdit(d2, "Juros %", "dbMoraPerc", "JUROS_MORA");
    DBEdit9 = dbEdit(d2, "Mora Diária", "DBEdit9", "MORA_DIARIA");
    DBEdit12 = dbEdit(d2, "Valor Juros", "DBEdit12", "VALOR_JUROS");
    auto* d3 = ui::addRow(doc);
    MovrenDBCalcEdit4 = dbEdit(d3, "Desconto", "MovrenDBCalcEdit4", "DESCONTO");
    // The discount's kind is chosen, not typed: percent or amount.
    Q_TipoDesconto = novaQuery(this, "Q_TipoDesconto", "SELECT '%' TIPO FROM DUAL UNION ALL SELECT '$' TIPO FROM DUAL");
    // The list has two fixed rows and no parameter, so it is opened once here and does not depend
    // on the title shown.
    Q_TipoDesconto->open();
    DBComboBox1 = ui::labelled(d3, "Tipo", new ui::DBLookupComboBox(TabSheet1, "DBComboBox1"));
    DBComboBox1->setListSource(fonte(Q_TipoDesconto), "TIPO", "TIPO");
    DBComboBox1->bind(ds_, "DESC_TIPO_DESCONTO");
    DBDateEdit4 = dbData(d3, "Até", "DBDateEdit4", "DATA_DESCONTO");
    DBEdit16 = dbEdit(d3, "Desconto Diário", "DBEdit16", "DESCONTO_DIARIO");
    // No member points at this edit. It stays read-only through the list collected at the end of
    // the constructor, which FormClose applies again.
    auto* abat = dbEdit(d3, "Abatimento", "DBEditAbatimento", "ABATIMENTO");
    abat->setReadOnly(true);
    auto* d4 = ui::addRow(doc);
    DBEdit14 = dbEdit(d4, "Despesas", "DBEdit14", "DESPESAS");
    dbEdtTaxaBoleto = dbEdit(d4, "Taxa de Boleto", "dbEdtTaxaBoleto", "TAXA_BOLETO");
    DBEdit10 = dbEdit(d4, "Banco Portador", "DBEdit10", "CODIGO_BANCO");
    b_Banco = new ui::SpeedButton(TabSheet1, "b_Banco", "...");
    d4->addWidget(b_Banco);
    DBEdit11 = dbEdit(d4, "Nº Título Banco", "DBEdit11", "NUMERO_TITULO_BANCO");
    // VALOR_LIQUIDO is in neither the insert nor the update statement of the title: the field
    // shows a calculated value, hence the read-only edit.
    DBEditLiquido = dbEdit(d4, "Valor Líquido", "DBEditLiquido", "VALOR_LIQUIDO");
    DBEditLiquido->setReadOnly(true);
    // The exchange closing has a panel of its own; AtualizaFechamentoCambio is called from
    // FormShow for it once the title is known.
    pnlFechamentoCambio = new ui::Panel(TabSheet1, "pnlFechamentoCambio", "Fechamento Câmbio");
    auto* cambio = new QHBoxLayout(pnlFechamentoCambio);
    cxDBDateEdit1 = ui::labelled(cambio, "Data", new ui::DBDateEdit(pnlFechamentoCambio, "cxDBDateEdit1"));
    cxDBDateEdit1->bind(ds_, "DATA_FECHAMENTO_CAMBIO");
    DBEdit3 = ui::labelled(cambio, "Valor", new ui::DBEdit(pnlFechamentoCambio, "DBEdit3"));
    DBEdit3->bind(ds_, "VALOR_FECHAMENTO_CAMBIO");
    doc->addWidget(pnlFechamentoCambio);
    pnlOrdemVenda = new ui::Panel(TabSheet1, "pnlOrdemVenda", "Ordem de Venda");
    auto* ordem = new QHBoxLayout(pnlOrdemVenda);
    edtOrdemExp = ui::labelled(ordem, "Ordem de Venda", new ui::DBEdit(pnlOrdemVenda, "edtOrdemExp"));
    edtOrdemExp->bind(ds_, "ID_ORDEM_VENDA");
    btnOrdemVenda = new ui::SpeedButton(pnlOrdemVenda, "btnOrdemVenda", "...");
    ordem->addWidget(btnOrdemVenda);
    // Text next to the sales order's number, outside the data binding; it is refreshed by code and
    // FormShow ends with MostraOrdemVenda.
    lblOrdemVenda = new ui::Label(pnlOrdemVenda, "lblOrdemVenda");
    ordem->addWidget(lblOrdemVenda, 1);
    doc->addWidget(pnlOrdemVenda);
    edmObservacao = new ui::DBMemo(TabSheet1, "edmObservacao");
    edmObservacao->bind(ds_, "OBSERVACAO");
    // The list reads the whole observation (a save writes back what the box holds); the box takes the
    // column's 2 000 characters.
    edmObservacao->setMaxLength(2000);
    edmObservacaoPagEletronico = new ui::DBMemo(TabSheet1, "edmObservacaoPagEletronico");
    edmObservacaoPagEletronico->bind(ds_, "OBSERVACAO_PAGFOR");
    doc->addWidget(new ui::Label(TabSheet1, "LabelObservacao", "Observação"));
    doc->addWidget(edmObservacao);
    doc->addWidget(new ui::Label(TabSheet1, "LabelObservacaoPagFor", "Observação Pagamento Eletrônico"));
    doc->addWidget(edmObservacaoPagEletronico);

    // "Favorecido".
    auto* fav = new QHBoxLayout(tbFavorecido);
    edtFavorecido = ui::labelled(fav, "Favorecido", new ui::DBEdit(tbFavorecido, "edtFavorecido"));
    edtFavorecido->bind(ds_, "CODIGO_FAVORECIDO");
    btnFavorecido = new ui::SpeedButton(tbFavorecido, "btnFavorecido", "...");
    fav->addWidget(btnFavorecido);
    auto* razaoFav = new ui::DBText(tbFavorecido, "DBTextFavorecido");
    razaoFav->bind(ds_, "RAZAO_FAVORECIDO");
    fav->addWidget(razaoFav, 1);
    // The payee's tax number (captioned and masked by its kind of person) and its bank account.
    auto* favConta = new QVBoxLayout();
    lblCGCFavorecido = new ui::Label(tbFavorecido, "lblCGCFavorecido", "CNPJ");
    edtCGCFavorecido = new ui::DBEdit(tbFavorecido, "edtCGCFavorecido");
    edtCGCFavorecido->bind(ds_, "CGC_FAVORECIDO");
    // The tax number comes with the payee and cannot be typed here. MascaraFavorecido is called
    // when this tab becomes active.
    edtCGCFavorecido->setReadOnly(true);
    auto* linhaCgc = ui::addRow(favConta);
    linhaCgc->addWidget(lblCGCFavorecido);
    linhaCgc->addWidget(edtCGCFavorecido, 1);
    auto* linhaConta = ui::addRow(favConta);
    // One row of the table per display field: object name, bound field and caption. Another
    // account field needs just a line here and a column in the title's query.
    const char* const contaFav[][3] = {{"DBTextBancoFav", "BANCO_FAV", "Banco"},
                                       {"DBTextAgenciaFav", "CODIGO_AGENCIA_FAV", "Agência"},
                                       {"DBTextContaFav", "CONTA_CORRENTE_FAV", "Conta"}};
    for (const auto& c : contaFav) {
        // Display texts without a member pointer; they follow the title row through their binding.
        auto* d = new ui::DBText(tbFavorecido, c[0]);
        d->bind(ds_, c[1]);
        ui::labelled(linhaConta, QString::fromUtf8(c[2]), d, 1);
    }
    fav->addLayout(favConta, 2);

    // Field rules on leaving.
    DBEdit20->onExit = [this](QObject*) { DBEdit20Exit(); };
    DBEdit13->onExit = [this](QObject*) { DBEdit13Exit(); };
    DBEdit15->onExit = [this](QObject*) { DBEdit15Exit(); };
    DBEdit1->onExit = [this](QObject*) { DBEdit1Exit(); };
    DBEdit2->onExit = [this](QObject*) { DBEdit2Exit(); };
    DBEdit18->onExit = [this](QObject*) { DBEdit18Exit(); };
    edtOrdemExp->onExit = [this](QObject*) { edtOrdemExpExit(); };
    DBEdit10->onExit = [this](QObject*) { DBEdit10Exit(); };
    DBEdit4->onExit = [this](QObject*) { DBEdit4Exit(); };
    DBEdit7->onExit = [this](QObject*) { DBEdit7Exit(); };
    // The exchange closing value shares the exit rule of the title's value, so a change to that
    // rule affects both fields.
    DBEdit3->onExit = [this](QObject*) { DBEdit7Exit(); };
    DBDateEdit2->onExit = [this](QObject*) { DBDateEdit2Exit(); };
    DBDateEdit3->onExit = [this](QObject*) { DBDateEdit3Exit(); };
    DBEdit8->onExit = [this](QObject*) { DBEdit8Exit(); };
    // The limit date of the discount shares the exit rule of the fine's amount.
    DBDateEdit4->onExit = [this](QObject*) { DBEdit8Exit(); };
    dbMultaPerc->onExit = [this](QObject*) { dbMultaPercExit(); };
    dbMoraPerc->onExit = [this](QObject*) { dbMoraPercExit(); };
    DBEdit12->onExit = [this](QObject*) { DBEdit12Exit(); };
    // The daily interest needs no rule of its own; leaving it just recalculates the net value.
    DBEdit9->onExit = [this](QObject*) { Calcula_Valor_Liquido(); };
    DBEdit16->onExit = [this](QObject*) { DBEdit16Exit(); };
    MovrenDBCalcEdit4->onExit = [this](QObject*) { MovrenDBCalcEdit4Exit(); };
    // Percent or amount changes what the typed discount means, so leaving the kind runs the same
    // rule as leaving the discount.
    DBComboBox1->onExit = [this](QObject*) { MovrenDBCalcEdit4Exit(); };
    dbEdtTaxaBoleto->onExit = [this](QObject*) { dbEdtTaxaBoletoExit(); };
    edtFavorecido->onExit = [this](QObject*) { edtFavorecidoExit(); };
    b_Empresa->onClick = [this](QObject*) { b_EmpresaClick(); };
    B_Local->onClick = [this](QObject*) { B_LocalClick(); };
    B_Especie->onClick = [this](QObject*) { B_EspecieClick(); };
    b_Fornecedor->onClick = [this](QObject*) { b_FornecedorClick(); };
    b_Banco->onClick = [this](QObject*) { b_BancoClick(); };
    b_indice->onClick = [this](QObject*) { b_indiceClick(); };
    B_Contrato->onClick = [this](QObject*) { B_ContratoClick(); };
    b_Matricula->onClick = [this](QObject*) { b_MatriculaClick(); };
    btnFavorecido->onClick = [this](QObject*) { btnFavorecidoClick(); };
    btnOrdemVenda->onClick = [this](QObject*) { btnOrdemVendaClick(); };
    // F3 in the payee and sales-order edits looks up only while their button is enabled.
    for (auto [e, b] : {std::pair{static_cast<ui::DBEdit*>(edtFavorecido), btnFavorecido}, std::pair{edtOrdemExp, btnOrdemVenda}})
        e->onKeyDown = [e, b](QObject*, int& key, Qt::KeyboardModifiers) {
            // These two edits were not made by the helper used for the header, so they get its F3
            // behaviour here: click, then the exit rule.
            if (key == Qt::Key_F3 && b->isEnabled() && b->isVisible()) {
                b->click();
                if (e->onExit) e->onExit(e);
            }
        };
    // Enter comes before click: it remembers the chosen origin, which the click handler puts back
    // when the user declines to drop the notes.
    RG_Origem->onEnter = [this](QObject*) { RG_OrigemEnter(); };
    RG_Origem->onClick = [this](QObject*) { RG_OrigemClick(); };

    // "Distribuição Financeira".
    Q_Custo_Titulo_Pagar = novaQuery(
        this, "Q_Custo_Titulo_Pagar",
        "SELECT /*PRG #4044*/ C.ID_CUSTO_TITULO_PAGAR, C.SEQUENCIAL_TITULO_PAGAR, C.CODIGO_EMPENHO, C.CODIGO_OBJETO_CUSTO,\n"
        " C.VALOR, C.ORIGEM, C.OBSERVACAO, C.ID_HISTORICO,\n"
        " CASE WHEN C.CODIGO_OBJETO_CUSTO IS NULL THEN NULL ELSE '(' || TRIM(C.CODIGO_OBJETO_CUSTO) || ') ' || TRIM(O.DESCRICAO)\n"
        "  END DESCRICAO_OBJETO_CUSTO,\n"
        " '(' || TRIM(C.CODIGO_EMPENHO) || ') ' || TRIM(E.DESCRICAO) DESCRICAO_EMPENHO, H.CODIGO_HISTORICO,\n"
        " H.DESCRICAO DESCRICAO_HISTORICO\n"
        "FROM KORVA_FIN.CUSTO_TITULO_PAGAR C\n"
        " JOIN KORVA_GER.EMPENHO E ON E.CODIGO_EMPENHO = C.CODIGO_EMPENHO\n"
        " LEFT JOIN KORVA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = C.CODIGO_OBJETO_CUSTO\n"
        " LEFT JOIN KORVA_FIS.HISTORICO H ON H.ID_HISTORICO = C.ID_HISTORICO\n"
        "WHERE C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
        "ORDER BY C.CODIGO_OBJETO_CUSTO, C.ID_CUSTO_TITULO_PAGAR");
    // The update object belongs to this window and is deleted in the destructor. The descriptions
    // joined by the query are for display and are in none of its statements.
    Upd_Custo_Titulo_Pagar = new db::UpdateSql();
    // A line without an amount is stored with 0 on insert. The update below has no such default
    // and writes the amount as it stands.
    Upd_Custo_Titulo_Pagar->insertSQL.setText(
        "INSERT /*PRG #4044*/ INTO KORVA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR,\n"
        " CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR, OBSERVACAO, ID_HISTORICO)\n"
        "VALUES (:ID_CUSTO_TITULO_PAGAR, :SEQUENCIAL_TITULO_PAGAR, :CODIGO_EMPENHO, :CODIGO_OBJETO_CUSTO,\n"
        " DECODE(:VALOR, NULL, 0, :VALOR), :OBSERVACAO, :ID_HISTORICO)");
    Upd_Custo_Titulo_Pagar->modifySQL.setText(
        "UPDATE /*PRG #4044*/ KORVA_FIN.CUSTO_TITULO_PAGAR SET SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR,\n"
        " CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO = :CODIGO_EMPENHO, VALOR = :VALOR,\n"
        " OBSERVACAO = :OBSERVACAO, ID_HISTORICO = :ID_HISTORICO WHERE ID_CUSTO_TITULO_PAGAR = :OLD_ID_CUSTO_TITULO_PAGAR");
    Upd_Custo_Titulo_Pagar->deleteSQL.setText(
        "DELETE /*PRG #4044*/ FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE ID_CUSTO_TITULO_PAGAR = :OLD_ID_CUSTO_TITULO_PAGAR");
    Q_Custo_Titulo_Pagar->updateObject = Upd_Custo_Titulo_Pagar;
    // Posting a line keeps it in the cache; it reaches the database when the updates are applied,
    // which the afterPost rule further down does for posted lines.
    Q_Custo_Titulo_Pagar->cachedUpdates = true;
    DS_Custo_Titulo_Pagar = new db::DataSource(Q_Custo_Titulo_Pagar);
    // Sums the stored lines against the stored value of the title. With a title of 1,000.00 and
    // lines of 300.00 and 450.00 it gives 750.00 distributed and 250.00 to distribute. Because of
    // the GROUP BY and the join, a title without lines gives no row at all, not a row with zeros,
    // so the readers of this query test isEmpty first.
    Q_Total_Custo = novaQuery(this, "Q_Total_Custo",
                              "SELECT /*PRG #4044*/ SUM(C.VALOR) VALOR_DISTRIBUIDO, T.VALOR - SUM(C.VALOR) A_DISTRIBUIR\n"
                              "FROM KORVA_FIN.CUSTO_TITULO_PAGAR C JOIN KORVA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR =\n"
                              " C.SEQUENCIAL_TITULO_PAGAR WHERE C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
                              "GROUP BY T.VALOR");
    DS_Total_Custo = new db::DataSource(Q_Total_Custo);
    auto* dist = new QVBoxLayout(TabSheet2);
    auto* barraCusto = ui::addRow(dist);
    b_adiciona = new ui::SpeedButton(TabSheet2, "b_adiciona", "A&diciona");
    b_modifica = new ui::SpeedButton(TabSheet2, "b_modifica", "M&odifica");
    b_exclui = new ui::SpeedButton(TabSheet2, "b_exclui", "E&xclui");
    for (ui::SpeedButton* b : {b_adiciona, b_modifica, b_exclui}) barraCusto->addWidget(b);
    // The three labels are filled by the afterOpen rule of Q_Total_Custo, not by a binding.
    LabelValorTitulo = new ui::Label(TabSheet2, "LabelValorTitulo");
    LabelDistribuido = new ui::Label(TabSheet2, "LabelDistribuido");
    LabelADistribuir = new ui::Label(TabSheet2, "LabelADistribuir");
    for (ui::Label* l : {LabelValorTitulo, LabelDistribuido, LabelADistribuir}) barraCusto->addWidget(l);
    barraCusto->addStretch();
    b_adiciona->onClick = [this](QObject*) { b_adicionaClick(); };
    b_modifica->onClick = [this](QObject*) { b_modificaClick(); };
    b_exclui->onClick = [this](QObject*) { b_excluiClick(); };
    // The panel for distributing by a table is shown by FormShow only when the unified chart of
    // accounts is configured.
    PanelTabela = new ui::Panel(TabSheet2, "PanelTabela");
    auto* tab = new QHBoxLayout(PanelTabela);
    Edit2 = ui::labelled(tab, "Tabela", new ui::Edit(PanelTabela, "Edit2"));
    SpeedButton4 = new ui::SpeedButton(PanelTabela, "SpeedButton4", "...");
    SpeedButton5 = new ui::SpeedButton(PanelTabela, "SpeedButton5", "Aplicar");
    tab->addWidget(SpeedButton4);
    tab->addWidget(SpeedButton5);
    Label44 = new ui::Label(PanelTabela, "Label44");
    tab->addWidget(Label44, 1);
    SpeedButton4->onClick = [this](QObject*) { SpeedButton4Click(); };
    // F3 in the table's edit opens the same lookup as the button; this edit is not bound to the
    // title, so it has no exit rule to run.
    Edit2->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) SpeedButton4->click();
    };
    SpeedButton5->onClick = [this](QObject*) { SpeedButton5Click(); };
    dist->addWidget(PanelTabela);
    DBGrid2 = new ui::DBGrid(TabSheet2, "DBGrid2");
    // The order of the columns below is used elsewhere: FormShow renames column 2, the commitment,
    // counting from 0.
    DBGrid2->setDataSource(DS_Custo_Titulo_Pagar);
    DBGrid2->addColumn("VALOR", "Valor");
    DBGrid2->addColumn("DESCRICAO_OBJETO_CUSTO", "Objeto Custo", 200);
    DBGrid2->addColumn("DESCRICAO_EMPENHO", "Empenho", 200);
    // The grid does not edit in place; lines are changed through the buttons, the line menu or a
    // double click.
    DBGrid2->setReadOnly(true);
    DBGrid2->onDblClick = [this](QObject*) { b_modificaClick(); };
    // The base window's line menu (Insert, Alt+Enter, Ctrl+Del) serves the cost lines.
    pagar::ligaAoBotao(Adiciona1, b_adiciona);
    pagar::ligaAoBotao(Modifica1, b_modifica);
    pagar::ligaAoBotao(Exclui1, b_exclui);
    ui::setPopupMenu(DBGrid2, PopupMenu2);
    dist->addWidget(DBGrid2, 1);
    Q_Custo_Titulo_Pagar->afterOpen = [](db::Query& q) { q.fieldByName("VALOR").setDisplayFormat("##,###,##0.00"); };
    // Fills a new cost line: its key from the sequence, the title's key, and the amount still to
    // distribute as a proposal.
    Q_Custo_Titulo_Pagar->afterInsert = [this](db::Query& q) {
        q.fieldByName("ID_CUSTO_TITULO_PAGAR").setValue(ProximoSequencial("KORVA_FIN.SQ_CUSTO_TITULO_PAGAR"));
        // The link to the title is taken from the current title row, so the title must already
        // have its key when a line is added.
        q.fieldByName("SEQUENCIAL_TITULO_PAGAR").setValue(titulo().fieldByName("SEQUENCIAL_TITULO_PAGAR").value());
        // The totals are read again right before they are used; the line just inserted is not in
        // the database yet and so does not count in them.
        abreTotalCusto();
        // With 750.00 of 1,000.00 distributed, the new line proposes 250.00. Without lines there
        // is no totals row and the title's whole value is proposed.
        q.fieldByName("VALOR").setValue(Q_Total_Custo->isEmpty() ? titulo().fieldByName("VALOR").value()
                                                                 : Q_Total_Custo->fieldByName("A_DISTRIBUIR").value());
    };
    // Moving between lines reads the totals again, so the labels show what is stored at that
    // moment.
    Q_Custo_Titulo_Pagar->afterScroll = [this](db::Query&) { abreTotalCusto(); };
    // The totals in the title's currency mask; without lines (no totals row) the whole value is still to
    // distribute, on the tab and in the line editor.
    Q_Total_Custo->afterOpen = [this](db::Query& q) {
        // The title may be closed when the totals open, for instance while the list is reloading;
        // mask and value are then empty instead of being read from a closed query.
        const QString mascara = titulo().active() ? titulo().fieldByName("MASCARA").asString() : QString();
        for (const char* c : {"VALOR_DISTRIBUIDO", "A_DISTRIBUIR"}) q.fieldByName(c).setDisplayFormat(mascara);
        const QString valor = titulo().active() ? titulo().fieldByName("VALOR").displayText() : QString();
        // Without a totals row nothing is distributed yet, so the whole value is what is left.
        const QString falta = q.isEmpty() ? valor : q.fieldByName("A_DISTRIBUIR").displayText();
        LabelValorTitulo->setText("Valor Título: " + valor);
        LabelDistribuido->setText("Distribuído: " + (q.isEmpty() ? QString("0,00") : q.fieldByName("VALOR_DISTRIBUIDO").displayText()));
        LabelADistribuir->setText("A Distribuir: " + falta);
    };
    // Rules for storing a cost line, run for new and changed lines. The order is: the line's own
    // checks, the minimum term, the unified chart, the lock of the note's lines, and last the
    // translation of the history code. The code after a refusal counts on recusa not returning.
    Q_Custo_Titulo_Pagar->beforePost = [this](db::Query& q) {
        verificaLinhaCusto(q);
        // Minimum term to the due date: the local company's, or the commitment's where it sets one; a
        // release of the title's due date for this user lifts it.
        db::Query& t = titulo();
        // MIN without a matching row gives null, which counts below as no minimum set by the
        // company.
        const QVariant local = valor("SELECT MIN(DIAS_MINIMO_VENCIMENTO) FROM KORVA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :E",
                                     {{"E", t.fieldByName("CODIGO_EMPRESA_LOCAL").value()}});
        // A title that is already settled is not held to the company's term, so its minimum starts
        // at 0.
        int minimo = t.fieldByName("DATA_BAIXA").isNull() ? local.toInt() : 0;
        const QDate emissao = t.fieldByName("DATA_EMISSAO").asDateTime().date(),
                    vencimento = t.fieldByName("DATA_VENCIMENTO").asDateTime().date();
        // Whole days from emission to due date: issued on 1 March and due on 11 March gives 10. A
        // missing date gives 0 days.
        const int dias = local.isNull() || !emissao.isValid() || !vencimento.isValid() ? 0 : int(emissao.daysTo(vencimento));
        // The -1 stands for a commitment without a term of its own, which keeps it apart from a
        // term of 0.
        const int porEmpenho =
            valor("SELECT NVL(MIN(PE.DIAS_MINIMO_VENCIMENTO), -1) FROM KORVA_FIN.PARAMETROS_EMPENHO PE\n"
                  "  JOIN KORVA_FIN.PARAMETROS P ON P.ID_PARAMETRO = PE.ID_PARAMETRO\n"
                  " WHERE P.CODIGO_EMPRESA = :E AND PE.CODIGO_EMPENHO = :C",
                  {{"E", t.fieldByName("CODIGO_EMPRESA").value()}, {"C", q.fieldByName("CODIGO_EMPENHO").value()}})
                .toInt();
        // The commitment's term replaces the company's, in either direction. With 15 days for the
        // company, a commitment with 30 raises the minimum to 30, and one with 0 switches the
        // check off for this line.
        if (porEmpenho >= 0) minimo = porEmpenho;
        // A term equal to the minimum passes: with a minimum of 15, 15 days is accepted and 14 is
        // refused. The release is looked up last, and only for a term that is too short, because
        // && stops at the first false condition.
        if (minimo > 0 && dias < minimo &&
            LiberacaoVencimentoPagar(t.fieldByName("NUMERO_TITULO").asString(), usuario(),
                                     t.fieldByName("CODIGO_EMPRESA").asFloat(), t.fieldByName("CODIGO_FORNECEDOR").asFloat(),
                                     t.fieldByName("DATA_VENCIMENTO").asDateTime().date()) == 0)
            recusa(QString("O prazo de vencimento deve ser maior que %1 dias!").arg(minimo), ui::MessageKind::Information);
        // Runs after the term check, so the user is told about the due date first when both would
        // refuse the line.
        verificaLinhaCustoUnificado(q);
        // Lines of an incoming note's title belong to the note: a new line, or another commitment or object, is refused.
        if (custoDaNota() &&
            (q.state() == db::DataSetState::Insert ||
             q.fieldByName("CODIGO_EMPENHO").value() != q.fieldByName("CODIGO_EMPENHO").oldValue() ||
             q.fieldByName("CODIGO_OBJETO_CUSTO").value() != q.fieldByName("CODIGO_OBJETO_CUSTO").oldValue()))
            recusa(pagar::kCustoDaNota);
        // The user works with the history's code, while the line stores its id. An empty code
        // gives a null id, and so does a code that is not found, since MIN over no rows is null.
        const QVariant historico = q.fieldByName("CODIGO_HISTORICO").isNull()
                                       ? QVariant()
                                       : valor("SELECT MIN(ID_HISTORICO) FROM KORVA_FIS.HISTORICO WHERE CODIGO_HISTORICO = :H",
                                               {{"H", q.fieldByName("CODIGO_HISTORICO").value()}});
        // The id is set on the way to the database, so a changed code cannot be stored with the id
        // of the old one.
        q.fieldByName("ID_HISTORICO").setValue(historico);
    };
    // The counterpart of the rule in beforePost: lines that belong to an incoming note cannot be
    // removed here either.
    Q_Custo_Titulo_Pagar->beforeDelete = [this](db::Query&) {
        if (custoDaNota()) recusa(pagar::kCustoDaNota);
    };
    // The regeneration reopens the lines: the posted line is written first (inside the saver's transaction),
    // or the reopening would drop it from the cache before the save applies it.
    Q_Custo_Titulo_Pagar->afterPost = [this](db::Query& q) {
        // Applied only when something is pending, and before GeraCustoTituloPagar in all cases.
        if (q.cachedUpdates && q.updatesPending()) q.applyUpdates();
        GeraCustoTituloPagar();
    };

    // "Modalidade Pagamento": the rows with the columns and update statements the modality window edits.
    Q_Titulo_Modalidade = novaQuery(this, "Q_Titulo_Modalidade", SqlTituloModalidade());
    // No statement text is set here. The update object is attached to the query before
    // PreparaTituloModalidade receives it, and this order must stay.
    Upd_Titulo_Modalidade = new db::UpdateSql();
    Q_Titulo_Modalidade->updateObject = Upd_Titulo_Modalidade;
    PreparaTituloModalidade(*Q_Titulo_Modalidade);
    DS_Titulo_Modalidade = new db::DataSource(Q_Titulo_Modalidade);
    // Unlike the totals of the cost lines, this sum has no GROUP BY, so it returns one row even
    // for a title without modalities, with the total 0.
    Q_Total_Modalidade = novaQuery(this, "Q_Total_Modalidade",
                                   "SELECT /*PRG #4044*/ NVL(SUM(VALOR), 0) TOTAL FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE\n"
                                   " WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR");
    auto* mod = new QVBoxLayout(TabSheet4);
    auto* barraMod = ui::addRow(mod);
    SpeedButton1 = new ui::SpeedButton(TabSheet4, "SpeedButton1", "Ad&iciona");
    SpeedButton2 = new ui::SpeedButton(TabSheet4, "SpeedButton2", "&Modifica");
    SpeedButton3 = new ui::SpeedButton(TabSheet4, "SpeedButton3", "Excl&ui");
    for (ui::SpeedButton* b : {SpeedButton1, SpeedButton2, SpeedButton3}) barraMod->addWidget(b);
    barraMod->addStretch();
    SpeedButton1->onClick = [this](QObject*) { SpeedButton1Click(); };
    SpeedButton2->onClick = [this](QObject*) { SpeedButton2Click(); };
    SpeedButton3->onClick = [this](QObject*) { SpeedButton3Click(); };
    DBGrid3 = new ui::DBGrid(TabSheet4, "DBGrid3");
    DBGrid3->setDataSource(DS_Titulo_Modalidade);
    DBGrid3->addColumn("VALOR", "Valor");
    DBGrid3->addColumn("CODIGO_BANCO_MODALIDADE", "Banco");
    DBGrid3->addColumn("MODALIDADE_PAGAMENTO", "Tipo");
    DBGrid3->addColumn("DESCRICAO_MODALIDADE", "Descrição", 200);
    DBGrid3->setReadOnly(true);
    // The double click tests the button first, so it cannot edit a modality while that button is
    // locked, as it may be after FormShow.
    DBGrid3->onDblClick = [this](QObject*) {
        if (SpeedButton2->isEnabled()) SpeedButton2Click();
    };
    auto* menuModalidade = new ui::PopupMenu(this, "PopupMenuModalidade");
    // The menu items are built from the buttons, so both ways lead to the same action.
    pagar::itemDoBotao(menuModalidade, "AdicionaModalidade1", "Ad&iciona", "Insert", SpeedButton1);
    pagar::itemDoBotao(menuModalidade, "ModificaModalidade1", "&Modifica", "Enter", SpeedButton2);
    pagar::itemDoBotao(menuModalidade, "ExcluiModalidade1", "Excl&ui", "Ctrl+Del", SpeedButton3);
    ui::setPopupMenu(DBGrid3, menuModalidade);
    mod->addWidget(DBGrid3, 1);
    // The adapter must exist before the events are installed, since they receive a reference to
    // it. They get the address of modalidade_ and not its value, because the modality window
    // itself is created only at the end of the constructor.
    modalidades_ = std::make_unique<Modalidades>(*this);
    InstalaEventosModalidade(*modalidades_, &modalidade_);

    // "Ocorrências".
    Q_HistoricoOcorrencia = novaQuery(
        this, "Q_HistoricoOcorrencia",
        "SELECT /*PRG #4044*/ H.ID_HISTORICO_OCORRENCIA, H.ID_OCORRENCIA_PAGAR, H.SEQUENCIAL_TITULO_PAGAR, H.DATA, H.USUARIO,\n"
        " H.COMPLEMENTO, H.OBSERVACAO, H.DATA_CRIACAO, H.SEQUENCIAL_NOTA_ENTRADA, H.ORIGEM, O.DESCRICAO DESCRICAO_OCORRENCIA,\n"
        " O.CAMPO_MODIFICACAO, SUBSTR(H.OBSERVACAO, 1, 250) OBSERVACAO_MOSTRAR, OL.ID_OCORRENCIA_LOGISTICA\n"
        "FROM KORVA_FIN.HISTORICO_OCORRENCIA H\n"
        " LEFT JOIN KORVA_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR\n"
        " LEFT JOIN KORVA_FIN.OCORRENCIA_LOGISTICA OL ON OL.ID_HISTORICO_OCORRENCIA = H.ID_HISTORICO_OCORRENCIA\n"
        "WHERE H.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR ORDER BY H.DATA_CRIACAO, H.SEQUENCIAL_TITULO_PAGAR");
    // The joined columns, such as the description and OBSERVACAO_MOSTRAR, are display only. The
    // update leaves DATA_CRIACAO out, so an occurrence keeps the creation date of its insert.
    Upd_HistoricoOcorrencia = new db::UpdateSql();
    Upd_HistoricoOcorrencia->insertSQL.setText(
        "INSERT /*PRG #4044*/ INTO KORVA_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, ID_OCORRENCIA_PAGAR,\n"
        " SEQUENCIAL_TITULO_PAGAR, DATA, USUARIO, COMPLEMENTO, OBSERVACAO, DATA_CRIACAO) VALUES (:ID_HISTORICO_OCORRENCIA,\n"
        " :ID_OCORRENCIA_PAGAR, :SEQUENCIAL_TITULO_PAGAR, :DATA, :USUARIO, :COMPLEMENTO, :OBSERVACAO, :DATA_CRIACAO)");
    Upd_HistoricoOcorrencia->modifySQL.setText(
        "UPDATE /*PRG #4044*/ KORVA_FIN.HISTORICO_OCORRENCIA SET ID_HISTORICO_OCORRENCIA = :ID_HISTORICO_OCORRENCIA,\n"
        " ID_OCORRENCIA_PAGAR = :ID_OCORRENCIA_PAGAR, SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR, DATA = :DATA,\n"
        " USUARIO = :USUARIO, COMPLEMENTO = :COMPLEMENTO, OBSERVACAO = :OBSERVACAO\n"
        " WHERE ID_HISTORICO_OCORRENCIA = :OLD_ID_HISTORICO_OCORRENCIA");
    Upd_HistoricoOcorrencia->deleteSQL.setText(
        "DELETE /*PRG #4044*/ FROM KORVA_FIN.HISTORICO_OCORRENCIA WHERE ID_HISTORICO_OCORRENCIA = :OLD_ID_HISTORICO_OCORRENCIA");
    Q_HistoricoOcorrencia->updateObject = Upd_HistoricoOcorrencia;
    // Added and deleted occurrences wait in the cache until they are applied; closing or reopening
    // the query before that loses them.
    Q_HistoricoOcorrencia->cachedUpdates = true;
    DS_HistoricoOcorrencia = new db::DataSource(Q_HistoricoOcorrencia);
    auto* oco = new QVBoxLayout(TabSheet5);
    auto* barraOco = ui::addRow(oco);
    b_add_ocorrencia = new ui::SpeedButton(TabSheet5, "b_add_ocorrencia", "Adiciona");
    b_del_ocorrencia = new ui::SpeedButton(TabSheet5, "b_del_ocorrencia", "Exclui");
    barraOco->addWidget(b_add_ocorrencia);
    barraOco->addWidget(b_del_ocorrencia);
    barraOco->addStretch();
    b_add_ocorrencia->onClick = [this](QObject*) { b_add_ocorrenciaClick(); };
    b_del_ocorrencia->onClick = [this](QObject*) { b_del_ocorrenciaClick(); };
    DBGrid4 = new ui::DBGrid(TabSheet5, "DBGrid4");
    // The grid shows the shortened observation, at most 250 characters cut by the query, while the
    // full text stays in the OBSERVACAO field.
    DBGrid4->setDataSource(DS_HistoricoOcorrencia);
    DBGrid4->addColumn("ID_HISTORICO_OCORRENCIA", "Id");
    DBGrid4->addColumn("DATA", "Data");
    DBGrid4->addColumn("USUARIO", "Usuário");
    DBGrid4->addColumn("ID_OCORRENCIA_PAGAR", "Ocorrência");
    DBGrid4->addColumn("DESCRICAO_OCORRENCIA", "Descrição", 150);
    DBGrid4->addColumn("COMPLEMENTO", "Complemento");
    DBGrid4->addColumn("OBSERVACAO_MOSTRAR", "Observação", 200);
    DBGrid4->setReadOnly(true);
    auto* menuOcorrencias = new ui::PopupMenu(this, "PopupMenuOcorrencias");
    pagar::itemDoBotao(menuOcorrencias, "Adiciona2", "Adiciona", "Insert", b_add_ocorrencia);
    pagar::itemDoBotao(menuOcorrencias, "Exclui2", "Exclui", "Ctrl+Del", b_del_ocorrencia);
    ui::setPopupMenu(DBGrid4, menuOcorrencias);
    oco->addWidget(DBGrid4, 1);
    DBGrid4->onCellClick = [this](ui::DBGrid&, int coluna) {
        db::Query& o = *Q_HistoricoOcorrencia;
        if (coluna != 4 || !o.active() || o.isEmpty() || o.fieldByName("OBSERVACAO_MOSTRAR").asString().isEmpty()) return;
        // The window is made for this one display and destroyed at the end of the handler. A null
        // parent means nobody else owns it.
        TF_Titulo_Pagar_Ocorrencia v(nullptr);
        // The text handed over is the shortened column, so what the window shows ends after 250
        // characters.
        v.mObservacao->appendPlainText(o.fieldByName("OBSERVACAO_MOSTRAR").asString());
        v.showModal();
        if (o.state() == db::DataSetState::Browse) o.edit();
    };
    // The history table holds more than one kind of document; TIPO = 'P' restricts it to payables.
    // The parameter is called ID_DOCUMENTO here, not SEQUENCIAL_TITULO_PAGAR as in the other
    // satellites.
    Q_HistoricoCancelamento = novaQuery(this, "Q_HistoricoCancelamento",
                                        "SELECT /*PRG #4044*/ DATA_CRIACAO, USUARIO, DATA, VALOR FROM\n"
                                        " KORVA_FIN.HISTORICO_CANCELAMENTO_LIQUIDA WHERE TIPO = 'P' AND ID_DOCUMENTO = :ID_DOCUMENTO\n"
                                        " ORDER BY DATA_CRIACAO DESC");
    Q_HistoricoCancelamento->afterOpen = [](db::Query& q) { q.fieldByName("VALOR").setDisplayFormat("##,###,##0.00"); };
    auto* canc = new QVBoxLayout(tbHistoricoCancelamentoBaixa);
    grdHistorico = new ui::DBGrid(tbHistoricoCancelamentoBaixa, "grdHistorico");
    // The source comes from fonte and is owned by the window's list of sources, so the destructor
    // does not name it.
    auto* dsCanc = fonte(Q_HistoricoCancelamento);
    grdHistorico->setDataSource(dsCanc);
    grdHistorico->addColumn("DATA_CRIACAO", "Cancelamento");
    grdHistorico->addColumn("USUARIO", "Usuário");
    grdHistorico->addColumn("DATA", "Baixa");
    grdHistorico->addColumn("VALOR", "Valor");
    grdHistorico->setReadOnly(true);
    canc->addWidget(grdHistorico, 1);

    // "Anexos".
    Q_TituloPagarAnexos = novaQuery(this, "Q_TituloPagarAnexos",
                                    "SELECT /*PRG #4044*/ ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO, NOME_ARQUIVO,\n"
                                    " USUARIO, DATA_CRIACAO FROM KORVA_FIN.TITULO_PAGAR_ANEXOS\n"
                                    " WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR ORDER BY ID_TITULO_PAGAR_ANEXOS");
    // The update changes only description and file name: user and date keep telling who attached
    // the file first and when, even after an alteration.
    Upd_TituloPagarAnexos = new db::UpdateSql();
    Upd_TituloPagarAnexos->insertSQL.setText(
        "INSERT /*PRG #4044*/ INTO KORVA_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO,\n"
        " NOME_ARQUIVO, USUARIO, DATA_CRIACAO) VALUES (:ID_TITULO_PAGAR_ANEXOS, :SEQUENCIAL_TITULO_PAGAR, :DESCRICAO,\n"
        " :NOME_ARQUIVO, :USUARIO, :DATA_CRIACAO)");
    Upd_TituloPagarAnexos->modifySQL.setText(
        "UPDATE /*PRG #4044*/ KORVA_FIN.TITULO_PAGAR_ANEXOS SET DESCRICAO = :DESCRICAO, NOME_ARQUIVO = :NOME_ARQUIVO\n"
        " WHERE ID_TITULO_PAGAR_ANEXOS = :OLD_ID_TITULO_PAGAR_ANEXOS");
    Upd_TituloPagarAnexos->deleteSQL.setText(
        "DELETE /*PRG #4044*/ FROM KORVA_FIN.TITULO_PAGAR_ANEXOS WHERE ID_TITULO_PAGAR_ANEXOS = :OLD_ID_TITULO_PAGAR_ANEXOS");
    Q_TituloPagarAnexos->updateObject = Upd_TituloPagarAnexos;
    Q_TituloPagarAnexos->cachedUpdates = true;
    DS_TituloPagarAnexos = new db::DataSource(Q_TituloPagarAnexos);
    // Key, title link, user and date are set when the row is created and not asked from the user.
    Q_TituloPagarAnexos->afterInsert = [this](db::Query& q) {
        q.fieldByName("ID_TITULO_PAGAR_ANEXOS").setValue(ProximoSequencial("KORVA_FIN.SQ_TITULO_PAGAR_ANEXOS"));
        q.fieldByName("SEQUENCIAL_TITULO_PAGAR").setValue(titulo().fieldByName("SEQUENCIAL_TITULO_PAGAR").value());
        q.fieldByName("USUARIO").setValue(UsuarioBanco());
        // The server's time is used, so attachments made from different workstations can be
        // compared whatever their clocks say.
        q.fieldByName("DATA_CRIACAO").setValue(DataHoraServidor());
    };
    auto* ane = new QVBoxLayout(tabAnexos);
    auto* barraAne = ui::addRow(ane);
    B_AdicionaAnexos = new ui::SpeedButton(tabAnexos, "B_AdicionaAnexos", "&Adiciona");
    B_ModificaAnexos = new ui::SpeedButton(tabAnexos, "B_ModificaAnexos", "&Modifica");
    B_ExcluiAnexos = new ui::SpeedButton(tabAnexos, "B_ExcluiAnexos", "Exclui");
    B_AdicionaAnexos->setToolTip("Adiciona Anexo");
    B_ModificaAnexos->setToolTip("Modifica Anexo");
    B_ExcluiAnexos->setToolTip("Exclui Anexo");
    B_AbreAnexo = new ui::SpeedButton(tabAnexos, "B_AbreAnexo", "Abre");
    for (ui::SpeedButton* b : {B_AdicionaAnexos, B_ModificaAnexos, B_ExcluiAnexos, B_AbreAnexo}) barraAne->addWidget(b);
    barraAne->addStretch();
    B_AdicionaAnexos->onClick = [this](QObject*) { B_AdicionaAnexosClick(); };
    B_ModificaAnexos->onClick = [this](QObject*) { B_ModificaAnexosClick(); };
    B_ExcluiAnexos->onClick = [this](QObject*) { B_ExcluiAnexosClick(); };
    B_AbreAnexo->onClick = [this](QObject*) { B_AbreAnexoClick(); };
    // Altering and deleting need a row.
    Q_TituloPagarAnexos->afterOpen = [this](db::Query& q) {
        // Runs at each opening of the query, so the two buttons follow the content after a reload
        // too. FormShow may lock them afterwards.
        habilita({B_ModificaAnexos, B_ExcluiAnexos}, !q.isEmpty());
    };
    // Both texts are trimmed before the test, so a value of blanks counts as missing. The file is
    // checked first, so its message comes first when both are empty.
    Q_TituloPagarAnexos->beforePost = [](db::Query& q) {
        if (q.fieldByName("NOME_ARQUIVO").asString().trimmed().isEmpty())
            recusa("OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique.");
        if (q.fieldByName("DESCRICAO").asString().trimmed().isEmpty())
            recusa("OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor verifique.");
    };
    cxGridAnexos = new ui::DBGrid(tabAnexos, "cxGridAnexos");
    cxGridAnexos->setDataSource(DS_TituloPagarAnexos);
    cxGridAnexos->addColumn("DESCRICAO", "Descrição", 200);
    cxGridAnexos->addColumn("NOME_ARQUIVO", "Arquivo", 200);
    cxGridAnexos->addColumn("USUARIO", "Usuário");
    cxGridAnexos->setReadOnly(true);
    // A double click alters the current attachment, where altering is allowed (also on the note tab's grids).
    cxGridAnexos->onDblClick = [this](QObject*) { cxGridAnexosDBTVDblClick(); };
    // The menu offers the same three actions as the buttons; opening the file has a button but no
    // menu item.
    auto* menuAnexos = new ui::PopupMenu(this, "PopupMenuAnexos");
    pagar::itemDoBotao(menuAnexos, "AdicionaAnexo1", "&Adiciona", "Insert", B_AdicionaAnexos);
    pagar::itemDoBotao(menuAnexos, "ModificaAnexo1", "&Modifica", "Alt+Enter", B_ModificaAnexos);
    pagar::itemDoBotao(menuAnexos, "ExcluiAnexo1", "&Exclui", "Ctrl+Del", B_ExcluiAnexos);
    ui::setPopupMenu(cxGridAnexos, menuAnexos);
    ane->addWidget(cxGridAnexos, 1);

    // "Nota Entrada".
    // The title's own note, the notes whose due dates it paid, or the notes of the cattle settlement it is
    // a payment form of.
    const QString colunasNota =
        " N.SEQUENCIAL_NOTA_ENTRADA, N.NOTA_ENTRADA, N.ESPECIE, N.SERIE, N.DATA_ENTRADA, N.DATA_EMISSAO,\n"
        " CASE WHEN C.CATEGORIA IS NULL THEN NULL ELSE C.CATEGORIA || ' - ' || C.DESCRICAO END CATEGORIA, N.VALOR_TOTAL,\n";
    // Names the purchase orders of a note as one text, cut to 250 characters. The fragments are
    // strings because more than one branch of the query below uses them.
    const QString ordens = "SUBSTR(KORVA_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA(N.SEQUENCIAL_NOTA_ENTRADA), 1, 250)";
    // A LEFT JOIN, so that a note without a category still appears, with an empty category.
    const QString categoria =
        " LEFT JOIN KORVA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA\n";
    // Keeps a title that is a payment form of a settlement out of the first two branches, so it is
    // listed by the third one alone.
    const QString semAcerto =
        " AND NOT EXISTS (SELECT 1 FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO AFP WHERE AFP.SEQUENCIAL_TITULO_PAGAR = :T)\n";
    // Three branches for the three ways a title is tied to notes, joined by UNION ALL, which
    // removes no duplicates; the conditions do that work. The first branch takes the title's own
    // note only if that note has no due-date rows, and the second starts from those rows, so one
    // note cannot come from both. The branches must keep the same number and order of columns,
    // because the names come from the first.
    Q_NotaEntrada = novaQuery(
        this, "Q_NotaEntrada",
        "SELECT /*PRG #4044*/ X.* FROM (\n"
        "SELECT" + colunasNota + " N.VALOR_TOTAL VALOR_PAGO, CASE WHEN T.ORIGEM = 'A' THEN T.VALOR ELSE 0 END VALOR_ADIANTAMENTO,\n"
        " " + ordens + " ORDEM_COMPRA\n"
        "FROM KORVA_FIN.TITULO_PAGAR T JOIN KORVA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA\n" +
        categoria +
        "WHERE T.SEQUENCIAL_TITULO_PAGAR = :T AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.VENCIMENTOS_NOTA V WHERE\n"
        " V.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)\n" + semAcerto +
        "UNION ALL\n"
        "SELECT" + colunasNota + " V.VALOR_PAGO,\n"
        " NVL((SELECT SUM(V2.VALOR_PAGO) FROM KORVA_MAT.VENCIMENTOS_NOTA V2 JOIN KORVA_FIN.TITULO_PAGAR T2 ON\n"
        "  T2.SEQUENCIAL_TITULO_PAGAR = V2.SEQUENCIAL_TITULO_PAGAR WHERE V2.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA\n"
        "  AND T2.ORIGEM = 'A'), 0),\n"
        " " + ordens + "\n"
        "FROM KORVA_MAT.VENCIMENTOS_NOTA V JOIN KORVA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = V.SEQUENCIAL_NOTA_ENTRADA\n" +
        categoria + "WHERE V.SEQUENCIAL_TITULO_PAGAR = :T\n" + semAcerto +
        "UNION ALL\n"
        "SELECT" + colunasNota + " N.VALOR_TOTAL, NVL(A.VALOR_ADIANTAMENTO, 0),\n"
        " A.ID_ORDEM_COMPRA_GADO || ' - ' || TO_CHAR(A.DATA, 'DD/MM/YYYY')\n"
        "FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO AFP JOIN KORVA_PEC.ACERTO A ON A.ID_ACERTO = AFP.ID_ACERTO\n"
        " JOIN KORVA_PEC.ACERTO_NOTA_FISCAL ANF ON ANF.ID_ACERTO = A.ID_ACERTO\n"
        " JOIN KORVA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = ANF.SEQUENCIAL_NOTA_ENTRADA\n" +
        categoria + "WHERE AFP.SEQUENCIAL_TITULO_PAGAR = :T\n"
        ") X ORDER BY X.SEQUENCIAL_NOTA_ENTRADA");
    // The three amounts get two decimals at each opening; in the third branch the paid value is
    // the note's total, so the column is filled there as well.
    Q_NotaEntrada->afterOpen = [](db::Query& q) {
        for (const char* c : {"VALOR_TOTAL", "VALOR_PAGO", "VALOR_ADIANTAMENTO"}) q.fieldByName(c).setDisplayFormat(",0.00");
    };
    auto* aba = new QVBoxLayout(TabSheet6);
    // The compensation totals of an advance, its notes on top and the titles it paid below.
    pnlTotais = new ui::Panel(TabSheet6, "pnlTotais");
    auto* totais = new QHBoxLayout(pnlTotais);
    // Makes a caption with an empty label after it and returns the label, which code fills with
    // the amount later.
    auto totalRotulado = [&](const QString& rotulo, const char* nome) {
        auto* v = new ui::Label(pnlTotais, nome);
        ui::labelled(totais, rotulo, v);
        return v;
    };
    ValorAdiantamento = totalRotulado("Adiantamento", "ValorAdiantamento");
    ValorCompensado = totalRotulado("Compensado", "ValorCompensado");
    ValorRessarcido = totalRotulado("Ressarcido", "ValorRessarcido");
    ValorSaldo = totalRotulado("Saldo", "ValorSaldo");
    aba->addWidget(pnlTotais);
    gbNotaEntrada = new ui::GroupBox(TabSheet6, "gbNotaEntrada", "Nota Entrada");
    auto* nota = new QVBoxLayout(gbNotaEntrada);
    cxGrid2 = new ui::DBGrid(gbNotaEntrada, "cxGrid2");
    auto* dsNota = fonte(Q_NotaEntrada);
    // The grid's source is owned by fontes_. Several rules test this query with active() and
    // isEmpty() before reading it, because it can be closed or have no notes.
    cxGrid2->setDataSource(dsNota);
    const char* const colunasGrade[][2] = {
        {"NOTA_ENTRADA", "Nota Entrada"}, {"ESPECIE", "Espécie"},         {"SERIE", "Série"},
        {"DATA_ENTRADA", "Data Entrada"}, {"DATA_EMISSAO", "Data Emissão"}, {"CATEGORIA", "Categoria"},
        {"VALOR_TOTAL", "Valor Total"},   {"VALOR_PAGO", "Valor Pago"},     {"VALOR_ADIANTAMENTO", "Valor Adiantamento"},
        {"ORDEM_COMPRA", "Ordem Compra"}};
    for (const auto& c : colunasGrade) cxGrid2->addColumn(c[0], QString::fromUtf8(c[1]));
    cxGrid2->setReadOnly(true);
    nota->addWidget(cxGrid2, 1);
    SpeedButton6 = new ui::SpeedButton(gbNotaEntrada, "SpeedButton6", "&Vencimentos");
    nota->addWidget(SpeedButton6);
    SpeedButton6->onClick = [this](QObject*) { SpeedButton6Click(); };
    // A menu entry of the base window's menu with a shortcut, so the due dates can be opened
    // without the tab being in front; the handler returns at once when there is no note.
    auto* vencimentos = PopupMenu1->addItem("Vencimentos1", "&Vencimentos", ui::textToShortCut("Alt+V"));
    vencimentos->onClick = [this](QObject*) { SpeedButton6Click(); };
    B_AnexosNotaEntrada = new ui::SpeedButton(gbNotaEntrada, "B_AnexosNotaEntrada", " &Anexos");
    nota->addWidget(B_AnexosNotaEntrada);
    // Starts disabled and is enabled by code once there is a note to look at; the click handler
    // tests the state again before it acts.
    B_AnexosNotaEntrada->setEnabled(false);
    B_AnexosNotaEntrada->onClick = [this](QObject*) {
        if (B_AnexosNotaEntrada->isEnabled()) B_AnexosNotaEntradaClick();
    };
    aba->addWidget(gbNotaEntrada, 1);
    gbTipoBaixa = new ui::GroupBox(TabSheet6, "gbTipoBaixa", "Tipo Baixa");
    auto* tipoBaixa = new QVBoxLayout(gbTipoBaixa);
    aba->addWidget(gbTipoBaixa, 1);
    // Must run before the grid below is connected: Q_TipoBaixa is not assigned anywhere above in
    // this constructor, and the source made from it needs the query.
    criaHistoricos();
    grdTipoBaixa = new ui::DBGrid(gbTipoBaixa, "grdTipoBaixa");
    grdTipoBaixa->setDataSource(fonte(Q_TipoBaixa));
    grdTipoBaixa->setReadOnly(true);
    tipoBaixa->addWidget(grdTipoBaixa, 1);
    // A double click on either grid goes to the attachment rule, which does nothing while altering
    // attachments is locked.
    for (ui::DBGrid* g : {cxGrid2, grdTipoBaixa}) g->onDblClick = [this](QObject*) { cxGridAnexosDBTVDblClick(); };

    // For a title of origin 'T' the exchange value is the value passed in; for other origins it is
    // the index's quotation on the given day. COTACAO_HOJE is that quotation in both cases.
    Q_Cotacao = novaQuery(this, "Q_Cotacao",
                          "SELECT /*PRG #4044*/ DECODE(:ORIGEM, 'T', :VALOR, KORVA_FIN.VALOR_INDICE(:CODIGO_INDICE, :HOJE))\n"
                          " VALOR_CAMBIO, KORVA_FIN.VALOR_INDICE(:CODIGO_INDICE, :HOJE) COTACAO_HOJE FROM DUAL");
    Q_Cotacao->afterOpen = [](db::Query& q) {
        for (const char* c : {"VALOR_CAMBIO", "COTACAO_HOJE"}) q.fieldByName(c).setDisplayFormat(",0.00");
    };
    // The database package calculates the updated value as of today, from the stored title; edits
    // not yet saved are not in it.
    Q_ValorAtualizado = novaQuery(this, "Q_ValorAtualizado",
                                  "SELECT KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE))\n"
                                  " VALOR_ATUALIZADO FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = "
                                  ":SEQUENCIAL_TITULO_PAGAR");

    // An empty callback to start with, so that there is a valid function to call before the first
    // save. Grava replaces it with the one that removes the dropped note links.
    OnCommit = [this](quint8) {};
    // The handler may set pode to false, which keeps the window open; FormClose uses this for a
    // cancelled question and for a term that is too short.
    onCloseQuery = [this](ui::Form&, bool& pode) { FormClose(pode); };
    finishCreate();
    // The origin group, with the academic item only where the academic origin is used.
    const bool academico = ValorConfiguracao("utiliza_academico").toInt() == 1;
    // Captions and codes are two parallel lists: the caption at a position belongs to the code at
    // the same position, so they must grow together. The order is also a rule: RG_OrigemClick
    // treats positions above 2 as origins without notes, which holds while "M", "T" and "A" stay
    // first.
    QStringList itens{"Notas de Entradas", "Contratos", "Adiantamento", "Outras Despesas", "Previsões"};
    QStringList valores{"M", "T", "A", "D", "P"};
    // The academic item is inserted before "O" and "L" and moves them: without it they are at 5
    // and 6, with it at 6 and 7. Code that needs one of them asks indiceOrigem instead of using a
    // fixed number.
    if (academico) {
        itens << "Acadêmico";
        valores << "C";
    }
    itens << "Conversão" << "Folha Pagamento";
    valores << "O" << "L";
    RG_Origem->setItems(itens);
    RG_Origem->setValues(valores);
    RG_Origem->bind(ds_, "ORIGEM");
    // An advance can be shown but not chosen by hand. FormClose enables all the items again, so
    // FormShow has to repeat this line.
    RG_Origem->setItemEnabled(indiceOrigem("A"), false);
    // Collects the edits that are read-only by design, after the last setReadOnly of the
    // constructor. It must run before the first FormShow, whose rules make other edits read-only
    // for one title; those must not end up in this list.
    for (QWidget* raiz : {static_cast<QWidget*>(Panel1), static_cast<QWidget*>(PageControl1)})
        for (QLineEdit* e : raiz->findChildren<QLineEdit*>())
            if (e->isReadOnly()) somenteLeitura_.push_back(e);
    // The child windows are created once and reused for each title. They come last because they
    // receive this window or its adapter, which must be complete by then. The destructor deletes
    // the five of them.
    custo_ = new TF_Titulo_Pagar_Detalhe_Custo(this);
    modalidade_ = new TF_Titulo_Pagar_Detalhe_Modalidade(nullptr, *modalidades_);
    parcelas_ = new TF_GerarParcelasContasPagar(this);
    ocorrencia_ = new TF_Titulo_Pagar_Detalhe_Ocorrencia(this);
    anexos_ = new TF_Titulo_Pagar_Detalhe_Anexos(this);
}

// Tears down in the reverse sense of the construction: child windows first, then the links from
// queries to update objects, then sources and update objects. The queries made by novaQuery are
// not deleted here.
TF_Titulo_Pagar_Detalhe::~TF_Titulo_Pagar_Detalhe() {
    runDestroy();
    // The child windows use this window, and the modality window also the adapter in modalidades_.
    // That adapter is a smart pointer member and lives until this body has finished, so it is
    // still valid while the window is deleted here.
    delete custo_;
    delete modalidade_;
    delete parcelas_;
    delete ocorrencia_;
    delete anexos_;
    // The update objects are deleted below while the queries still exist, so the queries must stop
    // pointing at them first.
    for (db::Query* q : {Q_Custo_Titulo_Pagar, Q_Titulo_Modalidade, Q_HistoricoOcorrencia, Q_TituloPagarAnexos})
        q->updateObject = nullptr;
    // These five sources were made with new in the constructor. The ones made by fonte are
    // released with the fontes_ member.
    delete DS_Custo_Titulo_Pagar;
    delete DS_Total_Custo;
    delete DS_Titulo_Modalidade;
    delete DS_HistoricoOcorrencia;
    delete DS_TituloPagarAnexos;
    delete Upd_Custo_Titulo_Pagar;
    delete Upd_Titulo_Modalidade;
    delete Upd_HistoricoOcorrencia;
    delete Upd_TituloPagarAnexos;
    // Another window of this class may have registered itself in the meantime; its pointer must
    // not be cleared by the older one.
    if (F_Titulo_Pagar_Detalhe == this) F_Titulo_Pagar_Detalhe = nullptr;
}

// Makes a data source owned by the window. The pointer returned is for connecting a grid or a
// combo and must not be deleted by the caller; it stays valid when the list grows, because the
// list holds pointers and not the sources themselves.
db::DataSource* TF_Titulo_Pagar_Detalhe::fonte(db::Query* q) {
    fontes_.push_back(std::make_unique<db::DataSource>(q));
    return fontes_.back().get();
}

// The one way to the title row in this class: a reference to the list's query, so moving, closing
// or saving it here is also seen by the list.
db::Query& TF_Titulo_Pagar_Detalhe::titulo() const { return *lista_->Q_TituloPagar; }

// True for a changed row as well as for a new one. Code that treats the two differently, as
// RecarregaTitulo does, tests the state itself.
bool TF_Titulo_Pagar_Detalhe::emEdicao() const {
    const db::DataSetState s = titulo().state();
    return s == db::DataSetState::Edit || s == db::DataSetState::Insert;
}

bool TF_Titulo_Pagar_Detalhe::listaVisivel() const { return lista_->isVisible(); }

// Position of an origin code in the radio group, or -1 when the code is not offered, for example
// "C" where the academic origin is not used. The position depends on the configuration, so it is
// looked up each time.
int TF_Titulo_Pagar_Detalhe::indiceOrigem(const QString& codigo) const {
    const QStringList v = RG_Origem->values();
    return v.indexOf(codigo);
}

// Enables or disables a set of controls in one call. Null pointers are skipped, so a control that
// was not created does no harm.
void TF_Titulo_Pagar_Detalhe::habilita(std::initializer_list<QWidget*> controles, bool ligado) {
    for (QWidget* w : controles)
        if (w) w->setEnabled(ligado);
}

// Turns a text into something usable as a file name by replacing blanks and the listed characters
// with an underscore, one for one. "NF 12/3.pdf" becomes "NF_12_3_pdf": the dot is replaced too,
// so an extension has to be added after this call.
QString TF_Titulo_Pagar_Detalhe::NomeArquivoValido(const QString& texto) const {
    QString r = texto;
    for (QChar& c : r)
        if (c == ' ' || QString("\"%*,./:<>?\\|").contains(c)) c = '_';
    return r;
}

// Rounds an amount to cents. A half goes to the even cent: 2.345 becomes 2.34 and 2.355 becomes
// 2.36. Amounts that are compared or summed must pass through the same rule, or they can differ by
// a cent.
double TF_Titulo_Pagar_Detalhe::ArredondaValor(double valor) {
    // Half to even on the decimal value of valor × 100, taken to 15 significant digits.
    const double centavos = QString::number(valor * 100, 'g', 15).toDouble();
    const double base = std::floor(centavos);
    // The subtraction brings back binary noise, so the rest is cleaned to 12 digits; otherwise an
    // exact half could arrive slightly above or below 0.5 and miss the comparison.
    const double resto = QString::number(centavos - base, 'g', 12).toDouble();
    double r = base;
    // With 235.5 cents the base 235 is odd and goes up to 236, while with 234.5 the base 234 is
    // even and stays. It works for negative amounts as well, since floor goes down: -234.5 has
    // base -235 and rest 0.5, and becomes -234.
    if (resto > 0.5 || (resto == 0.5 && std::fmod(base, 2) != 0)) r = base + 1;
    return r / 100;
}

// Opens what depends on the title's key for the title now shown. It is called from FormShow, after
// the base window's own show and before the enabling rules.
void TF_Titulo_Pagar_Detalhe::abreSatelites() {
    // With the title closed the key is null, and a comparison with null matches no row: the
    // satellites open empty instead of keeping the previous title's rows.
    const QVariant chave = titulo().active() ? titulo().fieldByName("SEQUENCIAL_TITULO_PAGAR").value() : QVariant();
    // A parameter takes effect at the next opening, hence close, set and open in this order. The
    // parameter's name is passed in because not all the queries have to use the same one.
    auto reabre = [&](db::Query* q, const char* param) {
        q->close();
        q->paramByName(param).setValue(chave);
        q->open();
    };
    // The cost lines have a method of their own because b_parcelaClick and RecarregaTitulo reload
    // just them.
    abreCustos();
    // The modality rows open with their tab: opening them may save a title in edit (their after-open
    // rule), which a show must not do.
    Q_Titulo_Modalidade->close();
    reabre(Q_HistoricoOcorrencia, "SEQUENCIAL_TITULO_PAGAR");
    reabre(Q_TituloPagarAnexos, "SEQUENCIAL_TITULO_PAGAR");
    abreHistoricos();
}

// Reloads the cost lines for the current title. Closing drops cached lines that were not applied,
// so pending ones must be written before this call.
void TF_Titulo_Pagar_Detalhe::abreCustos() {
    const QVariant chave = titulo().active() ? titulo().fieldByName("SEQUENCIAL_TITULO_PAGAR").value() : QVariant();
    Q_Custo_Titulo_Pagar->close();
    Q_Custo_Titulo_Pagar->paramByName("SEQUENCIAL_TITULO_PAGAR").setValue(chave);
    Q_Custo_Titulo_Pagar->open();
    // Opening stands on the first line without a scroll: the totals follow here.
    abreTotalCusto();
}

// Loads the modality rows and their total for the current title, when the modality tab becomes
// active. Both queries use the same key, so list and total belong to the same title.
void TF_Titulo_Pagar_Detalhe::abreModalidades() {
    const QVariant chave = titulo().active() ? titulo().fieldByName("SEQUENCIAL_TITULO_PAGAR").value() : QVariant();
    Q_Titulo_Modalidade->close();
    Q_Titulo_Modalidade->paramByName("SEQUENCIAL_TITULO_PAGAR").setValue(chave);
    Q_Titulo_Modalidade->open();
    Q_Total_Modalidade->close();
    Q_Total_Modalidade->paramByName("SEQUENCIAL_TITULO_PAGAR").setValue(chave);
    Q_Total_Modalidade->open();
}

// Prepares the window for the current title. The enabling rules are applied in layers and a later
// one overrides an earlier one: state and approval first, then the general lock, the billing
// method, the return mode, the origin and the closed note, with colours at the end. Moving a block
// changes the result, so a new rule must be placed by what it has to override.
void TF_Titulo_Pagar_Detalhe::FormShow() {
    db::Query& t = titulo();
    // Set again at each show, since the list may have given the base window another table in the
    // meantime.
    MainTable = &t;
    LabelEmissao->setText(ValorConfiguracao("CALCULO_FATURAMENTO").toString() == "METODO_C" ? "Movimento" : "Emissão");
    // The first control that can take the focus, in order of preference: origin, local, company,
    // kind. It is chosen before the base window's show, and so from the state the controls have at
    // that moment.
    FirstTabField = RG_Origem->isEnabled() ? static_cast<QWidget*>(RG_Origem)
                    : DBEdit13->isEnabled() ? static_cast<QWidget*>(DBEdit13)
                    : DBEdit20->isEnabled() ? static_cast<QWidget*>(DBEdit20)
                                            : static_cast<QWidget*>(DBEdit15);
    TF_DetailGrid2::FormShow();
    plano_contas_unificado = ValorConfiguracao("plano_contas_unificado").toInt();
    PageControl1->setActivePage(TabSheet1);
    // The format of the value depends on the title, so the other amounts copy it at each show.
    const QString formato = t.fieldByName("VALOR").displayFormat();
    for (const char* c : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO", "VALOR_PAGO", "VALOR_LIQUIDO", "DESCONTO", "DESCONTO_DIARIO"})
        t.fieldByName(c).setDisplayFormat(formato);
    abreSatelites();
    const bool insere = t.state() == db::DataSetState::Insert;
    const QString origem = t.fieldByName("ORIGEM").asString();
    // An edited or new title without an origin becomes "M". A row that is just browsed is left as
    // it is, because setting a field needs an edit state.
    if (emEdicao() && origem.isEmpty()) t.fieldByName("ORIGEM").setValue("M");
    // Only a warning; the title stays editable as far as the rules below allow. A new title has no
    // stored row, so the lookup gives nothing and counts as 0.
    if (valor("SELECT PEDIDO_CHEQUE FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T",
              {{"T", t.fieldByName("SEQUENCIAL_TITULO_PAGAR").value()}})
            .toInt() == 1)
        ui::showMessage("ATENÇÃO: Já foi efetuado um pedido de cheque para este título !", ui::MessageKind::Information);

    // Enabling by state and approval; the right to change an approved title's distribution is the user's
    // for this title only, not carried from the last one shown.
    altera_distribuicao = false;
    // With the approval workflow off, an existing title gets no enabling in this block and depends
    // on the rules that follow.
    const bool fluxo = ValorConfiguracao("APROVACAO_PAGAMENTO").toInt() == 1;
    const QString situacao = t.fieldByName("SITUACAO_APROVACAO").asString();
    // Origins "M", "T" and "A" are the ones tied to notes, so the note tab is shown for them.
    // RG_OrigemClick applies the same test when the origin changes.
    const bool notaVisivel = origem == "M" || origem == "T" || origem == "A";
    // The fields that say what the title is: origin, kind, number, due dates, currency, value and
    // supplier. They are locked and released together.
    auto identidade = [&](bool ligado) {
        habilita({RG_Origem, DBEdit15, B_Especie, DBEdit1, DBDateEdit2, DBDateEdit3, DBEdit4, b_indice, DBEdit7, DBEdit2,
                  b_Fornecedor},
                 ligado);
    };
    if (insere) {
        identidade(true);
        habilita({DBEdit20, b_Empresa}, true);
        TabSheet6->setTabVisible(notaVisivel);
    } else if (fluxo) {
        // A title that is neither approved nor visaed can still be changed in full, discount
        // included.
        if (situacao != "A" && situacao != "V") {
            identidade(true);
            habilita({MovrenDBCalcEdit4, DBComboBox1, DBDateEdit4}, true);
            TabSheet6->setTabVisible(notaVisivel);
        } else if (origem != "P") {
            identidade(false);
            habilita({DBEdit13, B_Local, DBDateEdit1, MovrenDBCalcEdit4, DBComboBox1, DBDateEdit4}, false);
            // The number was locked with the group above and is released again: it may still be
            // corrected after approval, like the observations below.
            DBEdit1->setEnabled(true);
            TabSheet6->setTabVisible(true);
            edmObservacao->setReadOnly(false);
            edmObservacaoPagEletronico->setReadOnly(false);
        } else {
            habilita({RG_Origem, DBEdit15, B_Especie, DBEdit1, DBDateEdit2, DBDateEdit3, DBEdit4, b_indice, DBEdit7}, true);
            TabSheet6->setTabVisible(false);
        }
        // After the enabling above, so the replication lock on the company has the last word in
        // this block.
        regraReplicacao();
        // Who may change the distribution of an approved or visaed title; a pending one keeps its buttons.
        if (situacao == "A" || situacao == "V") {
            // NVL turns an empty permission into 0, so null means here that the database user has
            // no employee record at all.
            const QVariant altera =
                valor("SELECT MAX(NVL(ALTERAR_DISTRIBUICAO, 0)) FROM KORVA_RH.FUNCIONARIO WHERE USERNAME = USER");
            if (!altera.isNull() ||
                valor("SELECT COUNT(*) FROM KORVA_RH.FUNCIONARIO WHERE USERNAME = USER").toInt() > 0) {
                // Set before AtivaDesativaControle is called below, which uses this field for the
                // buttons of the cost lines. A user without a record keeps the buttons as they are
                // at this point.
                altera_distribuicao = altera.toInt() != 0;
                habilita({b_adiciona, b_modifica, b_exclui}, altera_distribuicao);
            }
        }
    }
    if (!t.fieldByName("DATA_INTEGRACAO").isNull() && t.fieldByName("NUMERO_RECNO_DATAFLEX").asFloat() != 0)
        RG_Origem->setEnabled(true);
    // FormClose resets the list's filter when installments were generated, so the mark must not be
    // carried over from the title shown before.
    gerou_parcela = false;
    // Applies the general lock or release, and so overrides parts of what the block above decided.
    AtivaDesativaControle();
    if (ValorConfiguracao("CALCULO_FATURAMENTO").toString() == "METODO_C") {
        // Under this billing method the local may still be chosen while the title is young or pending.
        const bool legado = t.fieldByName("NUMERO_RECNO_DATAFLEX").asFloat() != 0;
        if (legado) {
            habilita({DBEdit13, B_Local, DBEdit2, b_Fornecedor}, true);
            // The edit was enabled outside the usual groups, so its colour is set along with it.
            DBEdit2->setColor(Qt::white);
        }
        if (emEdicao()) {
            bool local = legado;
            if (!legado && t.state() == db::DataSetState::Edit) {
                const QDate original = t.fieldByName("DATA_VENCIMENTO_ORIGINAL").asDateTime().date();
                // Counts from the server's today to the original due date and needs more than one
                // day: on the 10th, a title due on the 12th qualifies and one due on the 11th does
                // not.
                local = original.isValid() && DataHoraServidor().date().daysTo(original) > 1;
            }
            if (t.state() == db::DataSetState::Edit &&
                (lista_->titulo ||
                 valor("SELECT SITUACAO_APROVACAO FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T",
                       {{"T", t.fieldByName("SEQUENCIAL_TITULO_PAGAR").value()}})
                         .toString() == "N"))
                local = true;
            // The result is applied in both directions, so this also locks the local when no
            // condition allows it.
            habilita({DBEdit13, B_Local}, local);
        }
    }
    // In the return mode the list has already decided company, supplier and value, so they are
    // written over what the row holds. The supplier's name is looked up because it is a display
    // field that would not follow the code by itself.
    if (lista_->utiliza_devolucao == 1) {
        t.fieldByName("CODIGO_EMPRESA").setValue(lista_->v_EmpresaDevolucao);
        t.fieldByName("CODIGO_FORNECEDOR").setValue(lista_->v_ClienteDevolucao);
        t.fieldByName("RAZAO_SOCIAL_FORNECEDOR")
            .setValue(valor("SELECT RAZAO_SOCIAL FROM KORVA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :F",
                            {{"F", lista_->v_ClienteDevolucao}}));
        t.fieldByName("VALOR").setValue(lista_->v_ValorDevolucao);
        t.fieldByName("DATA_EMISSAO").setValue(DataHoraServidor());
        // The mode is for a single title, so no further one can be started from the window; button
        // and menu entry are both locked.
        B_Novo->setEnabled(false);
        Novo1->setEnabled(false);
    }
    // Once there are payments the currency stays as it is, since the amounts paid were entered in
    // it. The test is made only for an edit that is still enabled, so it cannot release a locked
    // one.
    if (DBEdit4->isEnabled()) {
        const bool pago = Q_Baixa->active() && !Q_Baixa->isEmpty();
        habilita({DBEdit4, b_indice}, !pago);
    }
    // A new title needs its company chosen, also under replication: AtivaDesativaControle has just
    // applied the replication rule, and this line lifts it for the insert.
    if (insere) habilita({DBEdit20, b_Empresa}, true), DBEdit20->setReadOnly(false);
    AplicaLocalCobrancaUsuario();
    // With the unified chart of accounts the lines can be filled from a table and their second
    // code is an account, so the panel appears and the column changes its caption.
    PanelTabela->setVisible(plano_contas_unificado == 1);
    DBGrid2->setColumnCaption(2, plano_contas_unificado == 1 ? "Conta Contábil" : "Empenho");
    // Origin "O" cannot be chosen by hand. A title that has it shows it with the whole group
    // locked, because the item must stay enabled for it.
    if (lista_->Q_TituloPagar->fieldByName("ORIGEM").asString() != "O")
        RG_Origem->setItemEnabled(indiceOrigem("O"), false);
    else
        RG_Origem->setEnabled(false);
    // "L" cannot be chosen while editing; a title that already has it is locked by the next block.
    if (emEdicao()) RG_Origem->setItemEnabled(indiceOrigem("L"), false);
    // A payroll title is locked field by field: nothing in the header, the amounts or the dates
    // can be changed here. The electronic payment's observation is not in the list.
    if (origem == "L") {
        habilita({DBEdit1, DBEdit2, DBEdit13, DBEdit15, DBEdit18, DBEdit20, DBEdit4, DBEdit7, dbMultaPerc, dbMoraPerc, DBEdit12,
                  DBEdit8, DBEdit9, DBEdit14, DBEdit11, DBEdit16, DBEdit10, dbEdtTaxaBoleto, dbdtDocumento, B_Local, b_Empresa,
                  B_Especie, b_Fornecedor, B_Contrato, b_Matricula, b_indice, b_Banco, DBDateEdit1, DBDateEdit2, DBDateEdit3,
                  DBDateEdit4, edmObservacao, DBComboBox1, MovrenDBCalcEdit4, RG_Origem},
                 false);
    }
    AtualizaFechamentoCambio();
    // Repeated from the constructor because FormClose enables all the items at the end of each
    // use.
    RG_Origem->setItemEnabled(indiceOrigem("A"), false);
    if (origem == "A") habilita({RG_Origem, DBEdit2, b_Fornecedor, b_parcela}, false);
    desabilita_origem_avulso();
    // An existing title opened while the list is visible keeps its identity, value and discount
    // fields locked, whatever the approval rules above released.
    if (t.state() == db::DataSetState::Edit && listaVisivel())
        habilita({DBEdit20, b_Empresa, DBEdit15, B_Especie, DBEdit1, DBEdit2, b_Fornecedor, DBDateEdit2, DBDateEdit3, DBEdit4,
                  b_indice, DBEdit7, DBEdit11, RG_Origem, MovrenDBCalcEdit4, DBDateEdit4},
                 false);
    // A title created from an entry's taxes is treated much like one of a closed note: it is
    // locked as a whole.
    const bool tributo = !t.fieldByName("SEQUENCIAL_TRIBUTACAO_ENTRADA").isNull();
    if (v_nota_entrada_fechado || tributo) {
        // Locks the header and all the pages first and then opens the few exceptions, so a control
        // added later is locked without being named here.
        HabilitaControles(Panel1, false);
        for (int i = 0; i < PageControl1->pageCount(); ++i) HabilitaControles(PageControl1->page(i), false);
        // The lines can still be opened for modification, both cost lines and modalities, but not
        // added; deleting is locked here and released for modalities below in the tax case only.
        habilita({b_modifica, SpeedButton2}, true);
        habilita({b_adiciona, b_exclui, b_parcela, SpeedButton3}, false);
        if (v_nota_entrada_fechado) {
            habilita({MovrenDBCalcEdit4, DBComboBox1}, false);
        } else {
            // The tax title of a note that is not closed may still get observations, occurrences
            // and the removal of a modality.
            edmObservacao->setReadOnly(false);
            edmObservacaoPagEletronico->setReadOnly(false);
            habilita({SpeedButton3, b_add_ocorrencia, b_del_ocorrencia}, true);
        }
    }
    // Comes after the locks because it releases fields again for a forecast that may still become
    // a real title.
    habilita_origem_previsao();
    // Contract titles are not started from this window, so the button for a new one is hidden as
    // well as locked.
    if (origem == "T") {
        B_Novo->setVisible(false);
        B_Novo->setEnabled(false);
        Novo1->setVisible(false);
        Novo1->setEnabled(false);
    }
    // For a title of an incoming note, company and supplier belong to the note; this comes late so
    // that no earlier rule leaves them open.
    if (origem == "M") habilita({DBEdit20, b_Empresa, DBEdit2, b_Fornecedor}, false);
    // Colours are taken from the enabled state, so this has to follow the last rule that changes
    // it.
    cores();
    // The emission date has a rule of its own in the list, asked here at the end: it overrides
    // both the state and the colour left by the steps above.
    AtualizaDataEmissao();
    MostraOrdemVenda();
}

// Paints the main edits white when they can be changed and in the button colour when locked. It
// reads the state and does not set it, so it has to be called again after a change.
void TF_Titulo_Pagar_Detalhe::cores() {
    for (ui::Edit* e : {static_cast<ui::Edit*>(DBEdit20), static_cast<ui::Edit*>(DBEdit15), static_cast<ui::Edit*>(DBEdit1),
                        static_cast<ui::Edit*>(DBEdit7), static_cast<ui::Edit*>(DBEdit2), static_cast<ui::Edit*>(DBEdit4),
                        static_cast<ui::Edit*>(DBDateEdit1), static_cast<ui::Edit*>(DBDateEdit2),
                        static_cast<ui::Edit*>(DBDateEdit3)})
        e->setColor(e->isEnabled() ? QColor(Qt::white) : palette().color(QPalette::Button));
}

// Where data is replicated the company of a title is fixed: the edit is locked and also read-only,
// so code that enables it later still does not make it writable. Without replication both are
// lifted, so this call can also release a company locked before.
void TF_Titulo_Pagar_Detalhe::regraReplicacao() {
    const bool replica = ValorConfiguracao("utiliza_replicacao_dados").toInt() == 1;
    habilita({DBEdit20, b_Empresa}, !replica);
    DBEdit20->setReadOnly(replica);
}

// General switch by AtivaOuDesativa. When it is on, the money fields, the buttons and the
// observations are released; when it is off they are locked, and the company's parameter decides
// which main fields stay open.
void TF_Titulo_Pagar_Detalhe::AtivaDesativaControle() {
    const QList<QWidget*> valores{DBEdit4, dbMultaPerc, dbMoraPerc, DBEdit12, DBEdit8, DBEdit9, DBEdit16,
                                  DBEdit10, DBEdit11, DBEdit14, dbEdtTaxaBoleto, b_indice, b_Banco};
    if (AtivaOuDesativa) {
        // Both ways through this method apply the replication rule, so the company follows it
        // whatever the switch says.
        regraReplicacao();
        habilita({DBEdit13, B_Local}, true);
        B_Novo->setVisible(true);
        Novo1->setEnabled(true);
        habilita({b_parcela, b_adiciona, b_modifica, b_exclui, b_add_ocorrencia, b_del_ocorrencia, cxGridAnexos}, true);
        for (QWidget* w : valores) w->setEnabled(true);
        edmObservacao->setReadOnly(false);
        edmObservacaoPagEletronico->setReadOnly(false);
        return;
    }
    habilita({DBEdit13, B_Local}, false);
    RG_Origem->setEnabled(false);
    // Installments stay available in the locked state; b_parcelaClick itself skips the save in
    // that case.
    b_parcela->setEnabled(true);
    // In the locked state the cost lines depend on the user's right, which FormShow determines
    // before it calls this method.
    habilita({b_adiciona, b_modifica, b_exclui}, altera_distribuicao);
    Novo1->setEnabled(false);
    B_Novo->setEnabled(false);
    for (QWidget* w : valores) w->setEnabled(false);
    regraReplicacao();
    // Reopened for the title's company at each call, since the parameter can differ from one
    // company to the next.
    lista_->Q_BloqueiaAlteracaoTitulo->close();
    lista_->Q_BloqueiaAlteracaoTitulo->paramByName("CODIGO_EMPRESA").setValue(titulo().fieldByName("CODIGO_EMPRESA").value());
    lista_->Q_BloqueiaAlteracaoTitulo->open();
    // No parameter row means no alteration: the isEmpty test guards the field access and makes the
    // lock the default.
    const bool altera = !lista_->Q_BloqueiaAlteracaoTitulo->isEmpty() &&
                        lista_->Q_BloqueiaAlteracaoTitulo->fieldByName("ALTERA_TITULO_PAGAR").asInteger() != 0;
    habilita({DBEdit15, B_Especie, DBEdit2, b_Fornecedor, DBDateEdit2, DBDateEdit3, DBEdit7, MovrenDBCalcEdit4, DBComboBox1,
              DBDateEdit4, DBEdit1},
             altera);
    // The emission date is only locked here and not released; whether it may be changed is decided
    // by AtualizaDataEmissao at the end of FormShow.
    if (!altera) DBDateEdit1->setEnabled(false);
    edmObservacao->setReadOnly(!altera);
    // The electronic payment's observation stays closed in the locked state, even where the
    // company allows alterations.
    edmObservacaoPagEletronico->setReadOnly(true);
}

// Releases a forecast for its change into a real title. It acts on an existing title in edit whose
// origin is "P" and whose status is "N" or "V"; in other cases it changes nothing.
void TF_Titulo_Pagar_Detalhe::habilita_origem_previsao() {
    if (titulo().state() != db::DataSetState::Edit) return;
    const QString situacao = titulo().fieldByName("SITUACAO_APROVACAO").asString();
    if (RG_Origem->value() != "P" || (situacao != "N" && situacao != "V")) return;
    habilita({DBDateEdit2, DBDateEdit3, DBEdit7, DBEdit1, DBEdit15, B_Especie, b_adiciona, b_modifica, b_exclui}, true);
    edmObservacao->setReadOnly(false);
    edmObservacaoPagEletronico->setReadOnly(false);
    RG_Origem->setEnabled(true);
    // The only way out of a forecast is "D": of the first seven items just that one stays enabled.
    // With the academic item there is an eighth, "L", which FormShow has already disabled for a
    // title in edit.
    for (int i = 0; i <= 6 && i < RG_Origem->items().size(); ++i) RG_Origem->setItemEnabled(i, i == indiceOrigem("D"));
}

// For a title of origin "D" or "P" opened with the list visible, "D" is the only one of the first
// seven origins that can still be chosen. It just disables and never enables, so it can be
// repeated safely; each change of tab calls it again.
void TF_Titulo_Pagar_Detalhe::desabilita_origem_avulso() {
    if (!listaVisivel() || !titulo().active()) return;
    const QString o = titulo().fieldByName("ORIGEM").asString();
    if (o != "D" && o != "P") return;
    for (int i = 0; i <= 6 && i < RG_Origem->items().size(); ++i)
        if (i != indiceOrigem("D")) RG_Origem->setItemEnabled(i, false);
}

// Keeps the position, not the code, since that is what RG_OrigemClick sets back.
void TF_Titulo_Pagar_Detalhe::RG_OrigemEnter() { oldOrigem = RG_Origem->itemIndex(); }

// Adapts the window to a newly chosen origin and asks before the title loses its notes. Nothing is
// deleted here: an agreement is just remembered until the save.
void TF_Titulo_Pagar_Detalhe::RG_OrigemClick() {
    db::Query& t = titulo();
    const int i = RG_Origem->itemIndex();
    // Nothing chosen gives position -1 and an empty code, which matches none of the origins below.
    const QString codigo = i >= 0 ? RG_Origem->values().value(i) : QString();
    TabSheet6->setTabVisible(codigo == "M" || codigo == "T" || codigo == "A");
    // For origins tied to notes the company is locked along with them; for the others it is
    // released, unless the replication rule below locks it again.
    DBEdit20->setEnabled(!(codigo == "M" || codigo == "T" || codigo == "A"));
    if (codigo == "M" && emEdicao()) t.fieldByName("ORIGEM").setValue("M");
    // An existing title of a replicated installation keeps its company whatever its origin.
    if (t.state() == db::DataSetState::Edit) regraReplicacao();
    AplicaLocalCobrancaUsuario();
    // Positions above 2 are the origins after "M", "T" and "A", which have no notes. The question
    // is asked only when there are notes to lose.
    if (i > 2 && Q_NotaEntrada->active() && !Q_NotaEntrada->isEmpty()) {
        if (ui::ask("As notas relacionadas ao título serão excluidas!\nConfirma a exclusão?", ui::Buttons::YesNo, ui::mrNone,
                    {}, ui::MessageKind::Warning) == ui::mrYes) {
            // The link goes with the title's save (its transaction), so a cancelled edit keeps the notes.
            removeNotas_ = true;
        } else {
            // On any answer but yes the former origin is chosen again and the focus returns to the
            // group.
            RG_Origem->setItemIndex(oldOrigem);
            RG_Origem->setFocus();
        }
    }
}

// Cuts the title's ties to its notes, if the user agreed to it in RG_OrigemClick. It opens no
// transaction of its own: both callers run it within the save, so title and ties change together.
void TF_Titulo_Pagar_Detalhe::removeNotasDoTitulo() {
    if (!removeNotas_) return;
    const QVariant chave = titulo().fieldByName("SEQUENCIAL_TITULO_PAGAR").value();
    // A direct statement, because the title's normal update does not contain
    // SEQUENCIAL_NOTA_ENTRADA and would leave the link in place.
    conexao().execute("UPDATE KORVA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL WHERE SEQUENCIAL_TITULO_PAGAR = :T",
                      {{"T", chave}});
    conexao().execute("DELETE FROM KORVA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_TITULO_PAGAR = :T", {{"T", chave}});
    // Cleared after both statements have run: if one of them fails, the request is still there for
    // the next attempt.
    removeNotas_ = false;
}

// The list decides whether the emission date may be changed, so the rule is the same in both
// windows; state and colour are set together.
void TF_Titulo_Pagar_Detalhe::AtualizaDataEmissao() {
    const bool pode = lista_->habilitarDataEmissao(titulo());
    DBDateEdit1->setEnabled(pode);
    DBDateEdit1->setColor(pode ? QColor(Qt::white) : palette().color(QPalette::Button));
}

// Reads the totals again for the current title. The afterOpen rule of the query fills the labels,
// so the callers have nothing more to do.
void TF_Titulo_Pagar_Detalhe::abreTotalCusto() {
    Q_Total_Custo->close();
    Q_Total_Custo->paramByName("SEQUENCIAL_TITULO_PAGAR").setValue(titulo().fieldByName("SEQUENCIAL_TITULO_PAGAR").value());
    Q_Total_Custo->open();
}

// Saves the title without the base window's procedure, used in the return mode. It leaves the row
// in edit whether it succeeds or fails, and on failure passes the error on.
void TF_Titulo_Pagar_Detalhe::Gravar(db::Query& q) {
    // The title and the dropped note links are one save: stored together or not at all.
    db::Database* base = q.database();
    // If a transaction is already open the save joins it and leaves commit and rollback to whoever
    // started it; otherwise it runs one of its own.
    const bool propria = !base->inTransaction();
    if (propria) base->startTransaction();
    try {
        // The edited row has to be posted before the cached updates can be applied, or the last
        // changes would be missing from the save.
        if (q.state() == db::DataSetState::Edit || q.state() == db::DataSetState::Insert) q.post();
        q.applyUpdates();
        removeNotasDoTitulo();
        if (propria && base->inTransaction()) base->commit();
        // The cache is cleared only after the commit. If something fails before, the changes are
        // still pending and can be saved again.
        q.commitUpdates();
        q.edit();
    } catch (...) {
        // Only a transaction started here is undone; one of the caller stays open for the caller
        // to decide.
        if (propria && base->inTransaction()) base->rollback();
        try {
            // Puts the row back in edit so the user can correct it. A failure of this step is
            // swallowed on purpose: the error that matters is the one of the save, thrown again
            // below.
            if (q.state() == db::DataSetState::Browse) q.edit();
        } catch (...) {
        }
        throw;
    }
}

// The normal save. It only adds the removal of the note links and leaves the rest to the base
// window; the callback is set at each call, so it is in place whatever it held before.
void TF_Titulo_Pagar_Detalhe::Grava() {
    // The origin change's deletions join the save's transaction: they run after the apply, before the commit.
    OnCommit = [this](quint8) { removeNotasDoTitulo(); };
    TF_DetailGrid2::Grava();
}

// Checks what a title cannot do without, puts the row in edit if needed and saves it by the mode
// of the window. In the return mode the window closes after a successful save, since it was opened
// for that one title.
void TF_Titulo_Pagar_Detalhe::B_GravaClick() {
    db::Query& t = titulo();
    if (t.fieldByName("NUMERO_TITULO").asString().isEmpty())
        recusa("Numero do Titulo Precisa Ser Preenchido !");
    // The kind's code is empty also when the kind is one the user may not use, which is what the
    // message says.
    if (t.fieldByName("CODIGO_ESPECIE").asString().isEmpty())
        recusa("Espécie de Título não permitida para o usuário! Por favor, verifique!");
    if (t.state() == db::DataSetState::Browse) t.edit();
    if (lista_->utiliza_devolucao == 1) {
        Gravar(t);
        closeForm();
        return;
    }
    TF_DetailGrid2::B_GravaClick();
}

// Finishes the current title before starting another: its cost lines are generated and the
// apportionment checked while it is still the current row.
void TF_Titulo_Pagar_Detalhe::B_NovoClick() {
    GeraCustoTituloPagar();
    Verifica_Rateio();
    // The base step works on a row in edit, so a browsed one is put in edit first.
    if (titulo().state() == db::DataSetState::Browse) titulo().edit();
    TF_DetailGrid2::B_NovoClick();
    // The controls may still be locked by the rules of the former title. What a new one needs is
    // released here, because FormShow does not run again for it.
    b_parcela->setEnabled(true);
    if (B_Novo->isEnabled()) RG_Origem->setFocus();
    habilita({DBEdit20, b_Empresa, MovrenDBCalcEdit4, DBDateEdit4}, true);
    DBEdit20->setReadOnly(false);
    edmObservacao->setReadOnly(false);
    edmObservacaoPagEletronico->setReadOnly(false);
}

// Generates the installments of the title: the lines and the title are saved first, then the
// installment window works, and afterwards the detail continues on the title that window left, or
// closes in the contract case.
void TF_Titulo_Pagar_Detalhe::b_parcelaClick() {
    db::Query& t = titulo();
    if (DBEdit7->text().trimmed().isEmpty()) recusa("Valor deve ser digitado !", ui::MessageKind::Error, DBEdit4);
    GeraCustoTituloPagar();
    // Only an open title that may be altered is saved here; a settled or locked one goes to the
    // window as it is stored.
    if (AtivaOuDesativa && t.fieldByName("DATA_BAIXA").isNull() && emEdicao()) {
        if (lista_->utiliza_devolucao == 1)
            Gravar(t);
        else
            Grava();
    }
    // A title opened for a contract is split by the contract's value; the source then counts as the first
    // installment and the detail has nothing left to continue on.
    const bool contrato = lista_->v_CadastroContrato;
    parcelas_->prepara(contrato);
    parcelas_->showModal();
    if (contrato) {
        close();
        return;
    }
    const double novo = parcelas_->v_new_sequencial;
    // A key other than 0 is the title to go on with; 0 means the window created none, and the
    // current one is read again.
    const QVariant chave = novo != 0 ? QVariant(novo) : t.fieldByName("SEQUENCIAL_TITULO_PAGAR").value();
    t.close();
    // The list may have changed the text of the query with its filters; the main text is put back,
    // since the parameters set below belong to it.
    if (!lista_->GetSQLPrincipal().isEmpty()) t.sql().setText(lista_->GetSQLPrincipal());
    // Opens exactly one title by its key: 0 for the company and "S" for the three situations keep
    // those filters from excluding it, whatever its state.
    t.paramByName("EMPRESA").setValue(0);
    t.paramByName("USUARIO").setValue(UsuarioBanco());
    t.paramByName("CHAVE").setValue(chave);
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) t.paramByName(p).setValue("S");
    t.open();
    if (!t.isEmpty()) t.edit();
    // The query moved to another row or was read again, so the cost lines have to be loaded for
    // it.
    abreCustos();
    PageControl1->setActivePage(TabSheet1);
    if (DBDateEdit2->isEnabled() && DBDateEdit2->isVisible()) DBDateEdit2->setFocus();
    // Tells FormClose that the list's present filter no longer fits and has to be reset.
    gerou_parcela = true;
}

// Decides whether the window may close and cleans up after it. First come the unsaved changes,
// then the apportionment and the minimum term, and last the release of the controls. An early
// return with podeFechar false skips the release, so the window stays as it was.
void TF_Titulo_Pagar_Detalhe::FormClose(bool& podeFechar) {
    db::Query& t = titulo();
    if (!t.active()) return;
    // The return mode asks with yes and no only, and writes the title directly; there is no way
    // back into the window from this question.
    if (lista_->utiliza_devolucao == 1) {
        if (t.updatesPending() || RegistroAlterado(&t)) {
            if (ui::ask("Dados alterados. Deseja gravar o registro?", ui::Buttons::YesNo) == ui::mrYes) {
                if (emEdicao()) t.post();
                t.applyUpdates();
                t.commitUpdates();
            }
        }
    } else if (!NO_Update && (t.updatesPending() || RegistroAlterado(&t))) {
        // Cancel leaves the window open with the changes untouched; yes saves through Grava, and
        // no discards them through Cancela.
        const int r = ui::ask("Dados alterados. Deseja gravar o registro?", ui::Buttons::YesNoCancel);
        if (r == ui::mrCancel) {
            podeFechar = false;
            return;
        }
        if (r == ui::mrYes)
            Grava();
        else
            Cancela();
    }
    if (AtivaOuDesativa) {
        Verifica_Rateio();
        if (gerou_parcela && listaVisivel()) {
            // After installments the list is searched again with neutral filters, so that the new
            // titles appear: no key, company 0, the first of the three check boxes on, and an
            // empty search word. The query is closed first because its parameters change.
            t.close();
            t.paramByName("CHAVE").setValue(0);
            lista_->Combo_Empresa->setKeyValue(0);
            lista_->CheckBox1->setChecked(true);
            lista_->CheckBox2->setChecked(false);
            lista_->CheckBox3->setChecked(false);
            lista_->ComboBox1->setItemIndex(0);
            lista_->ComboBox1Change();
            lista_->ComboBox2->setText("Contendo");
            lista_->Word_Search->clear();
            // Runs the list's own search as if the user had clicked the button, so the list opens
            // the query in its usual way.
            lista_->B_Pesquisa->click();
        }
        // Minimum term to the due date.
        if (t.active() && !t.isEmpty()) {
            // The company's smallest term, with 0 for a company without one, which means no check.
            const db::ResultSet r = conexao().select(
                "SELECT NVL(MIN(P.DIAS_MINIMO_VENCIMENTO), 0) FROM KORVA_FIN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :E",
                {{"E", t.fieldByName("CODIGO_EMPRESA_LOCAL").value()}});
            int minimo = r.rows.isEmpty() ? 0 : r.rows[0].value(0).toInt();
            const QDate emissao = t.fieldByName("DATA_EMISSAO").asDateTime().date(),
                        vencimento = t.fieldByName("DATA_VENCIMENTO").asDateTime().date();
            // Days from emission to due date; without one of the dates it counts as 0.
            const int prazo = emissao.isValid() && vencimento.isValid() ? int(emissao.daysTo(vencimento)) : 0;
            if (t.updatesPending() || RegistroAlterado(&t)) {
                // Takes the smallest term among the commitments of the title's stored cost lines:
                // with lines whose terms are 5 and 10 days the result is 5. It is -1 when none of
                // them has a term, and the company's minimum then stays.
                const int porEmpenho =
                    valor("SELECT NVL(MIN(PE.DIAS_MINIMO_VENCIMENTO), -1) FROM KORVA_FIN.PARAMETROS_EMPENHO PE\n"
                          "  JOIN KORVA_FIN.PARAMETROS P ON P.ID_PARAMETRO = PE.ID_PARAMETRO\n"
                          "  JOIN KORVA_FIN.CUSTO_TITULO_PAGAR C ON C.CODIGO_EMPENHO = PE.CODIGO_EMPENHO\n"
                          " WHERE P.CODIGO_EMPRESA = :E AND C.SEQUENCIAL_TITULO_PAGAR = :T",
                          {{"E", t.fieldByName("CODIGO_EMPRESA").value()}, {"T", t.fieldByName("SEQUENCIAL_TITULO_PAGAR").value()}})
                        .toInt();
                if (porEmpenho >= 0) minimo = porEmpenho;
                // A title that resulted from a conversion is not held to the minimum term.
                const bool conversao =
                    valor("SELECT COUNT(*) FROM KORVA_FIN.ITEM_CONVERSAO_PAGAR WHERE SEQUENCIAL_TITULO_DESTINO = :T",
                          {{"T", t.fieldByName("SEQUENCIAL_TITULO_PAGAR").value()}})
                        .toInt() > 0;
                if (minimo > 0 && prazo < minimo && !conversao && !t.modified()) {
                    ui::showMessage(QString("O prazo de vencimento deve ser maior que %1 dias!").arg(minimo),
                                    ui::MessageKind::Information);
                    // Brings the user to the field to correct. The focus is set only on an edit
                    // that can take it, since the rules may have locked it.
                    PageControl1->setActivePage(TabSheet1);
                    if (DBDateEdit2->isEnabled() && DBDateEdit2->isVisible()) DBDateEdit2->setFocus();
                    podeFechar = false;
                    return;
                }
            }
        }
    }
    // An origin change that was not saved ends here; otherwise the notes of the next title would
    // be removed by its save.
    removeNotas_ = false;
    // Everything the opening disabled is enabled again for the next one.
    for (QWidget* raiz : {static_cast<QWidget*>(Panel1), static_cast<QWidget*>(PageControl1)}) {
        // Releases the controls known to HabilitaControles, and the loop below then covers text
        // edits, memos, buttons and group boxes at any depth of the two containers.
        HabilitaControles(raiz, true);
        for (QWidget* w : raiz->findChildren<QWidget*>())
            if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractButton*>(w) ||
                qobject_cast<QGroupBox*>(w))
                w->setEnabled(true);
    }
    // Edits that only show a value (the key, the rebate, the net value, the payee's tax number) stay so.
    for (QLineEdit* e : somenteLeitura_)
        if (e) e->setReadOnly(true);
    // The items are enabled without exception, also those that cannot be chosen by hand; FormShow
    // disables these again for the next title.
    for (int i = 0; i < RG_Origem->items().size(); ++i) RG_Origem->setItemEnabled(i, true);
    RG_Origem->setEnabled(true);
    // Whatever is still in edit here was either declined by the user or not changed, so the list
    // gets its row back in browse state.
    if (emEdicao()) t.cancel();
}

// Reads the title again from the database after something else has changed it, together with its
// cost lines. A new title is left alone, since there is no stored row to read.
void TF_Titulo_Pagar_Detalhe::RecarregaTitulo() {
    db::Query& t = titulo();
    if (t.state() == db::DataSetState::Edit || t.state() == db::DataSetState::Insert) {
        // Whatever the row holds unsaved stays with the save; the reload reads the stored row.
        if (t.state() == db::DataSetState::Insert) return;
        // Gives up the unsaved edit, so the values on screen afterwards are the stored ones.
        t.cancel();
    }
    t.refreshRecord();
    abreCustos();
    // The identity fields are locked after the reload, and the note tab follows the origin just
    // read, which may differ from the one shown before.
    habilita({RG_Origem, DBEdit20, b_Empresa, DBEdit15, B_Especie, DBEdit1, DBDateEdit2, DBDateEdit3, DBEdit4, b_indice, DBEdit7,
              DBEdit2, b_Fornecedor},
             false);
    const QString o = t.fieldByName("ORIGEM").asString();
    TabSheet6->setTabVisible(o == "M" || o == "T" || o == "A");
}

// Shows the due dates of the note selected in the grid. It returns quietly without a note, and so
// also when called by the menu shortcut on a title that has none.
void TF_Titulo_Pagar_Detalhe::SpeedButton6Click() {
    if (!Q_NotaEntrada->active() || Q_NotaEntrada->isEmpty()) return;
    const int nota = int(Q_NotaEntrada->fieldByName("SEQUENCIAL_NOTA_ENTRADA").asInteger());
    // An empty key reads as 0, so this also covers a row without a note number.
    if (nota < 1) return;
    TF_Titulo_Pagar_Vencimentos_Notas_Entrada v(nullptr);
    v.pb_Sequencial_Nota_Entrada = nota;
    v.showModal();
}

// The window's query is opened before the window is shown, so a note without attachments ends with
// a message and not with an empty window.
void TF_Titulo_Pagar_Detalhe::B_AnexosNotaEntradaClick() {
    if (!Q_NotaEntrada->active() || Q_NotaEntrada->isEmpty()) return;
    TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada janela(anexos_);
    db::Query& q = *janela.Q_NotaEntradaAnexos;
    q.close();
    q.paramByName("SEQUENCIAL_NOTA_ENTRADA").setValue(Q_NotaEntrada->fieldByName("SEQUENCIAL_NOTA_ENTRADA").value());
    q.open();
    if (q.isEmpty()) {
        ui::showMessage("ATENÇÃO! A Nota Fiscal selecionada não possue anexos.", ui::MessageKind::Warning);
        return;
    }
    janela.showModal();
}

// Shared by three grids: the attachments and the two on the note tab. In each case it alters the
// current attachment, not the row that was clicked on the note tab.
void TF_Titulo_Pagar_Detalhe::cxGridAnexosDBTVDblClick() {
    if (B_ModificaAnexos->isEnabled()) B_ModificaAnexosClick();
}

// Work that is done when a tab comes to the front, so that showing the window stays quick and its
// data is fresh when looked at. A tab not named here needs nothing at that moment.
void TF_Titulo_Pagar_Detalhe::PageControl1Change() {
    ui::TabSheet* p = PageControl1->activePage();
    // Here the modality rows are opened, which abreSatelites leaves closed on purpose.
    if (p == TabSheet4) abreModalidades();
    // Generates the lines at each visit to the tab, so a value changed on the first tab is taken
    // into account.
    if (p == TabSheet2) GeraCustoTituloPagar();
    if (p == tbFavorecido) MascaraFavorecido();
    if (p == TabSheet3) {
        db::Query& t = titulo();
        const QVariant indice = t.fieldByName("CODIGO_INDICE").value();
        // The panels for foreign currency are shown when the title has a currency and it is not
        // the national one; a title without a currency counts as national.
        MostraPaineisMoeda(!indice.isNull() && indice.toInt() != ValorConfiguracao("MOEDA_NACIONAL").toInt());
        lblEstrangeira->setCaption(CifraMoeda(indice));
        // A shown value only: a browsed row is not put in edit for it.
        if (emEdicao() && t.fieldByName("VALOR_ABERTO").asFloat() == 0) t.fieldByName("COTACAO_HOJE").setValue(0);
    }
    // Repeated at each change of tab, because other rules may have enabled origins since the
    // window was shown.
    desabilita_origem_avulso();
}
