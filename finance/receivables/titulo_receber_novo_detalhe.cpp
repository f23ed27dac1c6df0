/*
 * Builds and runs the editor window of one receivable title: coded header fields with lookups, a
 * document tab, and tabs for instructions, slips, receipts, conversions, comments and commission.
 * The title row belongs to the list window's query, reached through titulo(), so typing here
 * changes that shared row. The constructor creates the queries before the controls that bind to
 * them; showing the window then reloads the queries of the title and applies the field locks in an
 * order where later ones override earlier ones. Leaving a coded field fills its description and
 * derived fields and may refuse the code by throwing ui::Abort; a lookup button stores the chosen
 * code and runs that same exit code. Instructions and comments are edited in separate dialogs over
 * cached queries owned here, whose event hooks check permissions and keep the title in step.
 */
#include "finance/receivables/titulo_receber_novo_detalhe.h"

#include <QRadioButton>
#include <QVBoxLayout>
#include <tuple>

#include "finance/receivables/acompanhamento_titulo_receber.h"
#include "finance/receivables/gerar_parcelas_contas_receber.h"
#include "finance/receivables/portas_vendas.h"
#include "finance/receivables/titulo_receber_novo.h"
#include "finance/receivables/titulo_receber_novo_detalhe_instrucao.h"
#include "framework/form5.h"
#include "framework/korva.h"
#include "framework/korva_forms.h"
#include "framework/pesquisa_global.h"
#include "framework/pesquisa_global5.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/format.h"
#include "platform/db/oracle_functions.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/helpers.h"
#include "platform/ui/layout.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"

// The destructor puts this back to null when it points at the instance being destroyed, so code
// that goes through the global has to test it first.
TF_Titulo_Receber_Novo_Detalhe* F_Titulo_Receber_Novo_Detalhe = nullptr;

namespace {

// One-off statements run on the default database's connection, which is fetched on each call
// rather than kept in a variable.
db::Connection& conexao() { return db::defaultDatabase()->connection(); }
QVariant escalar(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p = {}) {
    return conexao().scalar(sql, p);
}
// Blank text counts as null here, so a field holding only spaces is treated as not filled in. The
// number 0 does not: its text is "0". Where a key of zero also means nothing, as with the
// correspondent account, the caller tests for zero as well.
bool nulo(const QVariant& v) { return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty(); }

// A coded field and its lookup, editable (white, lookup on) or locked (grey, lookup off).
// A read-only table of titles with its columns and the sum of its "Valor" (",0.00") under them.
ui::GridView* gradeComTotal(QWidget* aba, const QString& nome, db::DataSource* fonte,
                            std::initializer_list<std::pair<const char*, const char*>> colunas) {
    // The grid is only a display: editing is switched off below, and the amounts it adds up come
    // from whatever rows the data source's query returns.
    auto* g = new ui::GridView(aba, nome);
    g->setDataSource(fonte);
    QVector<ui::GridColumn> lista;
    // Wide enough for every caption and for a date or an amount.
    for (const auto& [campo, titulo] : colunas) lista.push_back({campo, QString::fromUtf8(titulo), false, 100});
    g->setColumns(lista);
    g->setEditing(false);
    // The footer hangs on the column bound to VALOR, so the list of columns must contain that
    // field and must already be set when the footer is added. The callers in this window all list
    // it.
    g->addFooterSummary(g->columnOfField("VALOR"), ui::SummaryKind::Sum, ",0.00");
    return g;
}

// Either pointer may be null: plain fields without a lookup pass a null button. Switching the
// button off also switches off F3 in the field, because the key handler installed by the
// constructor presses the lookup only while the button is enabled.
void trava(QWidget* campo, ui::SpeedButton* botao, bool libera) {
    if (campo) HabilitaCampo(campo, libera);
    if (botao) botao->setEnabled(libera);
}

// Refuses an operation: shows the text, moves the focus and throws ui::Abort. It does not return,
// and callers lean on that: after a refusal for an empty result they go on to read the first row
// without another test.
[[noreturn]] void rejeita(const QString& texto, ui::MessageKind tipo, QWidget* foco = nullptr) {
    ui::showMessage(texto, tipo);
    // The focus is moved before the throw, and only to a control that can take it, so a locked or
    // hidden field is passed over.
    if (foco && foco->isEnabled() && foco->isVisible()) foco->setFocus();
    throw ui::Abort();
}

// Opens the global lookup on `sql` and gives the chosen column (invalid when nothing was chosen).
QVariant pesquisa(QWidget* dono, const QString& sql, int resultado, bool palavra) {
    // The dialog lives only for this call. The caller gets just the chosen value and is the one
    // that writes it into the title.
    TF_PesquisaGlobal dlg(dono);
    dlg.Query->setSql(sql);
    // Position of the returned column in the select list, counted from 1. The customer lookup
    // passes 2 because its code is the second column, while the collection species lookup passes 1
    // because its code comes first. Reordering a select list means changing this number too.
    dlg.ResultField = resultado;
    // Goes together with the statement: the lookups that pass true carry a :wordsearch parameter
    // in their text, and those that pass false have none.
    dlg.WordSearch = palavra;
    return dlg.Open();
}

// Declared ahead of its definition in the next unnamed namespace block. Blocks of unnamed
// namespace in one source file are the same namespace, so both lines refer to one function.
ui::DBEdit* campo(TF_Titulo_Receber_Novo_Detalhe* f, QBoxLayout* linha, const QString& rotulo, const char* nome,
                  db::DataSource* ds, const char* coluna);

}  // namespace

// A labelled data edit of the editor: one line of the window's component list.
namespace {
ui::DBEdit* campo(TF_Titulo_Receber_Novo_Detalhe* f, QBoxLayout* linha, const QString& rotulo, const char* nome,
                  db::DataSource* ds, const char* coluna) {
    auto* e = ui::labelled(linha, rotulo, new ui::DBEdit(f, nome));
    e->bind(ds, coluna);
    return e;
}
// Shows a description beside its code. The stretch factor of 1 gives the names the width left over
// by the code boxes and buttons of the line.
ui::DBText* dbTexto(TF_Titulo_Receber_Novo_Detalhe* f, QBoxLayout* linha, const char* nome, db::DataSource* ds,
                  const char* coluna) {
    auto* t = new ui::DBText(f, nome);
    t->bind(ds, coluna);
    linha->addWidget(t, 1);
    return t;
}
// Only creates and places the button. Its click handler is assigned near the end of the
// constructor, when the handlers of the whole window are connected.
ui::SpeedButton* lupa(TF_Titulo_Receber_Novo_Detalhe* f, QBoxLayout* linha, const char* nome) {
    auto* b = new ui::SpeedButton(f, nome, "...");
    linha->addWidget(b);
    return b;
}
}  // namespace

// Order matters in here: queries and data sources first, then the controls that bind to them, then
// the handlers, then the two dialogs, and finishCreate() after everything else exists. The list
// window is kept in lista_ and must outlive this one, since titulo() reads its query on each call.
TF_Titulo_Receber_Novo_Detalhe::TF_Titulo_Receber_Novo_Detalhe(TF_Titulo_Receber_Novo* lista)
    : TF_DetailGrid2(lista, "F_Titulo_Receber_Novo_Detalhe"), lista_(lista) {
    setCaption("Detalhes do Título a Receber");
    // Sized here: left to its grids' own wish it would come up taller than an office screen.
    resize(920, 720);
    db::DataSource* ds = lista->DS_Titulo_Receber;
    // Has to come before the tabs, whose grids take the data sources created there. The event
    // hooks set there mention buttons and the instruction dialog that do not exist yet; that works
    // because a hook reads them only when its query is opened or edited, not when the hook is
    // assigned.
    criaConsultas();
    // Names the observation lines as a query to be saved together with the title by the inherited
    // save. The sales-return branch of gravaTitulo does not use that save and so posts and applies
    // the same query by hand.
    SalvasJunto = {Q_Observacao};

    // Header.
    auto* l1 = ui::addRow(Corpo);
    DBE_Local = campo(this, l1, "Local", "DBE_Local", ds, "CODIGO_EMPRESA_LOCAL");
    b_local = lupa(this, l1, "b_local");
    DBT_NomeLocal = dbTexto(this, l1, "DBT_NomeLocal", ds, "RAZAO_SOCIAL_EMPRESA_ORIGEM");
    DBE_Empresa = campo(this, l1, "Empresa", "DBE_Empresa", ds, "CODIGO_EMPRESA");
    b_empresa = lupa(this, l1, "b_empresa");
    DBT_NomeEmpresa = dbTexto(this, l1, "DBT_NomeEmpresa", ds, "RAZAO_SOCIAL_EMPRESA");
    auto* l2 = ui::addRow(Corpo);
    DBE_Especie = campo(this, l2, "Espécie", "DBE_Especie", ds, "CODIGO_ESPECIE");
    b_especie = lupa(this, l2, "b_especie");
    DBT_DescricaoEspecie = dbTexto(this, l2, "DBT_DescricaoEspecie", ds, "DESCRICAO_ESPECIE_TITULO");
    DBE_NumeroTitulo = campo(this, l2, "Número", "DBE_NumeroTitulo", ds, "NUMERO_TITULO");
    l2->addWidget(new QLabel("Chave"));
    DBT_Chave = dbTexto(this, l2, "DBT_Chave", ds, "CHAVE");
    auto* l3 = ui::addRow(Corpo);
    DBE_Cliente = campo(this, l3, "Cliente", "DBE_Cliente", ds, "CODIGO_CLIENTE");
    b_cliente = lupa(this, l3, "b_cliente");
    DBT_NomeCliente = dbTexto(this, l3, "DBT_NomeCliente", ds, "RAZAO_SOCIAL_CLIENTE");
    lblCNPJ = new ui::Label(this, "lblCNPJ");
    l3->addWidget(lblCNPJ);
    DBE_Emitente = campo(this, l3, "Emitente", "DBE_Emitente", ds, "CODIGO_CLIENTE_EMITENTE");
    b_emitente = lupa(this, l3, "b_emitente");
    DBT_NomeEmitente = dbTexto(this, l3, "DBT_NomeEmitente", ds, "EMITENTE");
    auto* l4 = ui::addRow(Corpo);
    DBE_Agente = campo(this, l4, "Agente", "DBE_Agente", ds, "CODIGO_REPRESENTANTE");
    b_agente = lupa(this, l4, "b_agente");
    DBT_NomeAgente = dbTexto(this, l4, "DBT_NomeAgente", ds, "RAZAO_SOCIAL_REPRESENTANTE");
    lblEmpenho = new ui::Label(this, "lblEmpenho", "Empenho");
    l4->addWidget(lblEmpenho);
    DBE_Empenho = new ui::DBEdit(this, "DBE_Empenho");
    DBE_Empenho->bind(ds, "CODIGO_EMPENHO");
    l4->addWidget(DBE_Empenho);
    b_empenho = lupa(this, l4, "b_empenho");
    DBT_DescricaoEmpenho = dbTexto(this, l4, "DBT_DescricaoEmpenho", ds, "DESCRICAO_EMPENHO");
    auto* l5 = ui::addRow(Corpo);
    lblObjetoCusto = new ui::Label(this, "lblObjetoCusto", "Objeto Custo");
    l5->addWidget(lblObjetoCusto);
    DBE_ObjetoCusto = new ui::DBEdit(this, "DBE_ObjetoCusto");
    DBE_ObjetoCusto->bind(ds, "CODIGO_OBJETO_CUSTO");
    l5->addWidget(DBE_ObjetoCusto);
    b_objeto_custo = lupa(this, l5, "b_objeto_custo");
    DBT_DescricaoObjeto = dbTexto(this, l5, "DBT_DescricaoObjeto", ds, "DESCRICAO_OBJETO_CUSTO");
    // The cost object line starts hidden. EmpresaExit reveals it when the parameters of the
    // title's company have OBRIGATORIO_OBJETO_CUSTO equal to 1.
    for (QWidget* w : {(QWidget*)lblObjetoCusto, (QWidget*)DBE_ObjetoCusto, (QWidget*)b_objeto_custo,
                       (QWidget*)DBT_DescricaoObjeto})
        w->setVisible(false);
    DBE_EspecieCobranca = campo(this, l5, "Espécie Cobrança", "DBE_EspecieCobranca", ds, "ID_ESPECIE_COBRANCA");
    b_especie_cobranca = lupa(this, l5, "b_especie_cobranca");
    DBT_DescricaoEspecieCobranca = dbTexto(this, l5, "DBT_DescricaoEspecieCobranca", ds, "DESCRICAO_ESPECIE_COBRANCA");
    auto* l6 = ui::addRow(Corpo);
    DBE_Banco = campo(this, l6, "Banco", "DBE_Banco", ds, "CODIGO_BANCO");
    b_banco = lupa(this, l6, "b_banco");
    DBT_NomeBanco = dbTexto(this, l6, "DBT_NomeBanco", ds, "NOME_BANCO");
    lblContaCorrente = new ui::Label(this, "lblContaCorrente", "Conta Corrente");
    l6->addWidget(lblContaCorrente);
    DBE_NumeroConta = new ui::DBEdit(this, "DBE_NumeroConta");
    DBE_NumeroConta->bind(ds, "NUMERO_CONTA");
    l6->addWidget(DBE_NumeroConta);
    b_conta = lupa(this, l6, "b_conta");
    DBT_NomeConta = dbTexto(this, l6, "DBT_NomeConta", ds, "NOME_CONTA_CORRENTE");
    DBE_Cedente = campo(this, l6, "Cedente", "DBE_Cedente", ds, "CODIGO_CEDENTE");
    btnCedente = lupa(this, l6, "btnCedente");
    pnlCorrespondente = new ui::Panel(this, "pnlCorrespondente");
    auto* lc = new QHBoxLayout(pnlCorrespondente);
    DBE_BancoCorrespondente = campo(this, lc, "Banco Correspondente", "DBE_BancoCorrespondente", ds, "BANCO_CORRESPONDENTE");
    DBE_ContaCorrespondente = campo(this, lc, "Conta Correspondente", "DBE_ContaCorrespondente", ds, "NUMERO_CONTA_CORRES");
    // The correspondent bank and account are not typed. ValidaContaCorrente fills them when the
    // chosen account works through a correspondent, and FormShow shows the panel only for a title
    // that has one.
    DBE_BancoCorrespondente->setReadOnly(true);
    DBE_ContaCorrespondente->setReadOnly(true);
    Corpo->addWidget(pnlCorrespondente);
    auto* l7 = ui::addRow(Corpo);
    MovrenDBRadioGroup1 = new ui::DBRadioGroup(this, "MovrenDBRadioGroup1", "Origem");
    MovrenDBRadioGroup1->setColumns(4);
    // Captions and stored letters are parallel lists, and other methods rely on positions: index 0
    // is tested as "Diversos" and indexes below 2 are the ones a new title may choose. The
    // additional "Mensalidades" entry is therefore inserted at index 5, which only moves
    // "Conversão" from 5 to 6 and leaves the first five where they were.
    if (ValorConfiguracao("utiliza_academico").toInt() == 1) {
        MovrenDBRadioGroup1->setItems({"Diversos", "Previsões", "Faturamento", "Contrato", "Adiantamento",
                                       "Mensalidades", "Conversão"});
        MovrenDBRadioGroup1->setValues({"D", "P", "F", "T", "A", "M", "O"});
    } else {
        MovrenDBRadioGroup1->setItems({"Diversos", "Previsões", "Faturamento", "Contrato", "Adiantamento", "Conversão"});
        MovrenDBRadioGroup1->setValues({"D", "P", "F", "T", "A", "O"});
    }
    MovrenDBRadioGroup1->bind(ds, "ORIGEM");
    l7->addWidget(MovrenDBRadioGroup1, 1);
    lblDocumentoOrigem = new ui::Label(this, "lblDocumentoOrigem");
    // Shown by mostraDocumentoOrigem, and only for a title whose origin is invoicing.
    lblDocumentoOrigem->setVisible(false);
    l7->addWidget(lblDocumentoOrigem);
    auto* usuarios = new QVBoxLayout;
    l7->addLayout(usuarios);
    auto* u1 = ui::addRow(usuarios);
    u1->addWidget(new QLabel("Criação"));
    DBT_UsuarioCriacao = dbTexto(this, u1, "DBT_UsuarioCriacao", ds, "USUARIO_CRIACAO");
    auto* u2 = ui::addRow(usuarios);
    lblAprovacao = new ui::Label(this, "lblAprovacao", "Aprovação");
    u2->addWidget(lblAprovacao);
    DBT_UsuarioAprovacao = dbTexto(this, u2, "DBT_UsuarioAprovacao", ds, "USUARIO_APROVA");
    auto* situacao = new QVBoxLayout;
    l7->addLayout(situacao);
    auto* s1 = ui::addRow(situacao);
    // The coloured dot is a text character: AtualizaSituacaoCobranca paints it through the font
    // colour, grey when the title has no collection status.
    shpSituacaoCobranca = new ui::Label(this, "shpSituacaoCobranca", "●");
    s1->addWidget(shpSituacaoCobranca);
    lblSituacaoCobranca = new ui::Label(this, "lblSituacaoCobranca", "Nenhuma Ação");
    s1->addWidget(lblSituacaoCobranca);
    // Approval state as text on a coloured panel. CorSituacaoAprovacao picks the colours from the
    // state letter, and AtualizaBotaoAprovacao decides whether the panel is seen at all.
    pnlAprovacao = new ui::Panel(this, "pnlAprovacao");
    auto* la = new QHBoxLayout(pnlAprovacao);
    DBT_SituacaoAprovacao = new ui::DBText(pnlAprovacao, "DBT_SituacaoAprovacao");
    DBT_SituacaoAprovacao->bind(ds, "DESCRICAO_SITUACAO_APROVACAO");
    la->addWidget(DBT_SituacaoAprovacao);
    situacao->addWidget(pnlAprovacao);
    // The caption doubles as state: B_EnviarAprovacaoClick compares it with "Enviar Aprovação" to
    // know whether to send the title or to bring it back to editing. Changing this text means
    // changing it in that method and in AtualizaBotaoAprovacao too.
    B_EnviarAprovacao = new ui::SpeedButton(this, "B_EnviarAprovacao", "Enviar Aprovação", "Enviar para Aprovação");
    b_parcela = new ui::SpeedButton(this, "b_parcela", "G&erar Parcelas", "Gera as parcelas do Título");
    situacao->addWidget(B_EnviarAprovacao);
    situacao->addWidget(b_parcela);

    // Tabs.
    PageControl1 = new ui::PageControl(this, "PageControl1");
    Corpo->addWidget(PageControl1, 1);
    TabDocumento = PageControl1->addPage("TabDocumento", "Documento");
    TabInstrucoes = PageControl1->addPage("TabInstrucoes", "Instruções");
    TabBoleto = PageControl1->addPage("TabBoleto", "Boleto");
    TabNegociacao = PageControl1->addPage("TabNegociacao", "Negociação");
    TabHistorico = PageControl1->addPage("TabHistorico", "Histórico Recebimento");
    TabConversao = PageControl1->addPage("TabConversao", "Conversão");
    TabSerasa = PageControl1->addPage("TabSerasa", "Serasa/PEFIN");
    TabLucrosPerdas = PageControl1->addPage("TabLucrosPerdas", "Lucros e Perdas");
    TabObservacoes = PageControl1->addPage("TabObservacoes", "Observações");
    TabComentarios = PageControl1->addPage("TabComentarios", "Comentários");
    TabComissao = PageControl1->addPage("TabComissao", "Comissão");
    TabHistCancelamento = PageControl1->addPage("TabHistCancelamento", "Hist. Cancelamento Baixa");

    auto* doc = new QVBoxLayout(TabDocumento);
    auto* d1 = ui::addRow(doc);
    lblEmissao = new ui::Label(TabDocumento, "lblEmissao", "Emissão");
    d1->addWidget(lblEmissao);
    MovrenDBDateTimeEdit1 = new ui::DBDateEdit(this, "MovrenDBDateTimeEdit1");
    MovrenDBDateTimeEdit1->bind(ds, "DATA_EMISSAO");
    d1->addWidget(MovrenDBDateTimeEdit1);
    MovrenDBDateTimeEdit3 = ui::labelled(d1, "Vencimento Original", new ui::DBDateEdit(this, "MovrenDBDateTimeEdit3"));
    MovrenDBDateTimeEdit3->bind(ds, "DATA_VENCIMENTO_ORIGINAL");
    MovrenDBDateTimeEdit2 = ui::labelled(d1, "Vencimento", new ui::DBDateEdit(this, "MovrenDBDateTimeEdit2"));
    MovrenDBDateTimeEdit2->bind(ds, "DATA_VENCIMENTO");
    auto* d2 = ui::addRow(doc);
    DBE_Valor = campo(this, d2, "Valor", "DBE_Valor", ds, "VALOR");
    lblCifraValor = new ui::Label(this, "lblCifraValor");
    d2->addWidget(lblCifraValor);
    DBE_Multa = campo(this, d2, "Multa", "DBE_Multa", ds, "MULTA");
    DBE_MoraDiaria = campo(this, d2, "Mora Diária", "DBE_MoraDiaria", ds, "MORA_DIARIA");
    DBE_Desconto = campo(this, d2, "Desconto", "DBE_Desconto", ds, "DESCONTO");
    DBE_DataDesconto = ui::labelled(d2, "%  até", new ui::DBDateEdit(this, "DBE_DataDesconto"));
    DBE_DataDesconto->bind(ds, "DATA_DESCONTO");
    auto* d3 = ui::addRow(doc);
    DBE_Abatimento = campo(this, d3, "Abatimento", "DBE_Abatimento", ds, "ABATIMENTO");
    DBE_Abatimento->setReadOnly(true);
    DBE_NumeroTituloBanco = campo(this, d3, "Nº Título Banco", "DBE_NumeroTituloBanco", ds, "NUMERO_TITULO_BANCO");
    DBE_NumeroTituloBanco->setEnabled(false);
    DBE_NumeroTituloBancoCorrespondente = campo(this, d3, "Nº Título Banco Correspondente",
                                                "DBE_NumeroTituloBancoCorrespondente", ds, "NOSSO_NUMERO_BCOCORRESPONDENTE");
    DBE_NumeroTituloBancoCorrespondente->setReadOnly(true);
    // The currency, updated value and expenses on a line of their own: on one line with the bank numbers every
    // edit was squeezed to a few pixels.
    auto* d3b = ui::addRow(doc);
    DBE_Moeda = campo(this, d3b, "Moeda", "DBE_Moeda", ds, "CODIGO_INDICE");
    b_moeda = lupa(this, d3b, "b_moeda");
    DBE_ValorAtualizado = campo(this, d3b, "Valor Atualizado", "DBE_ValorAtualizado", ds, "VALOR_ATUALIZADO");
    DBE_ValorAtualizado->setReadOnly(true);
    DBE_Despesas = campo(this, d3b, "Despesas", "DBE_Despesas", ds, "DESPESAS");
    pnlCotacaoDia = new ui::Panel(TabDocumento, "pnlCotacaoDia");
    auto* cot = new QHBoxLayout(pnlCotacaoDia);
    DBE_CotacaoDia = campo(this, cot, "Cotação Dia", "DBE_CotacaoDia", ds, "COTACAO_DIA");
    DBE_CotacaoDia->setReadOnly(true);
    doc->addWidget(pnlCotacaoDia);
    // The notes of the title (read-only) and its loss write-off, exchange closing and emission-day quotation.
    auto* notas = ui::addRow(doc);
    // A local variable, unlike the panel of the incoming note: the outgoing note is left on show,
    // while pnlNotaEntrada is shown or hidden for the title each time the window is activated.
    auto* pnlNotaSaida = new ui::Panel(TabDocumento, "pnlNotaSaida");
    auto* ns = new QHBoxLayout(pnlNotaSaida);
    DBE_NotaSaida = campo(this, ns, "Nota Saída", "DBE_NotaSaida", ds, "NOTA_SAIDA");
    DBE_EspecieNota = campo(this, ns, "Espécie", "DBE_EspecieNota", ds, "ESPECIE_NOTA");
    DBE_SerieNota = campo(this, ns, "Série", "DBE_SerieNota", ds, "SERIE_NOTA");
    notas->addWidget(pnlNotaSaida);
    pnlNotaEntrada = new ui::Panel(TabDocumento, "pnlNotaEntrada");
    auto* ne = new QHBoxLayout(pnlNotaEntrada);
    DBE_NotaEntrada = campo(this, ne, "Nota Entrada", "DBE_NotaEntrada", ds, "NOTA_ENTRADA");
    DBE_EspecieEntrada = campo(this, ne, "Espécie", "DBE_EspecieEntrada", ds, "ESPECIE");
    DBE_SerieEntrada = campo(this, ne, "Série", "DBE_SerieEntrada", ds, "SERIE");
    for (ui::DBEdit* e : {DBE_NotaSaida, DBE_EspecieNota, DBE_SerieNota, DBE_NotaEntrada, DBE_EspecieEntrada, DBE_SerieEntrada})
        e->setReadOnly(true);
    notas->addWidget(pnlNotaEntrada);
    auto* d4 = ui::addRow(doc);
    DBE_DataBaixaPerda = ui::labelled(d4, "Data Baixa Perda", new ui::DBDateEdit(this, "DBE_DataBaixaPerda"));
    DBE_DataBaixaPerda->bind(ds, "DATA_BAIXA_PERDA");
    DBE_DataBaixaPerda->setEnabled(false);  // no statement of the title writes it
    DBE_DataFechamentoCambio = ui::labelled(d4, "Fechamento Câmbio", new ui::DBDateEdit(this, "DBE_DataFechamentoCambio"));
    DBE_DataFechamentoCambio->bind(ds, "DATA_FECHAMENTO_CAMBIO");
    DBE_ValorFechamentoCambio = campo(this, d4, "", "DBE_ValorFechamentoCambio", ds, "VALOR_FECHAMENTO_CAMBIO");
    DBE_CotacaoEmissao = campo(this, d4, "Cotação Dia Emissão", "DBE_CotacaoEmissao", ds, "COTACAO_EMISSAO");
    DBE_CotacaoEmissao->setReadOnly(true);
    DBM_Observacao = new ui::DBMemo(this, "DBM_Observacao");
    DBM_Observacao->setMaxLength(1024);
    DBM_Observacao->bind(ds, "OBSERVACAO");
    doc->addWidget(new QLabel("Observação"));
    doc->addWidget(DBM_Observacao, 1);

    // "Instruções".
    auto* ins = new QVBoxLayout(TabInstrucoes);
    auto* bi = ui::addRow(ins);
    b_add_instrucao = new ui::SpeedButton(TabInstrucoes, "b_add_instrucao", "Adiciona");
    b_mod_Instrucao = new ui::SpeedButton(TabInstrucoes, "b_mod_Instrucao", "Modifica");
    b_del_instrucao = new ui::SpeedButton(TabInstrucoes, "b_del_instrucao", "Exclui");
    bi->addWidget(b_add_instrucao);
    bi->addWidget(b_mod_Instrucao);
    bi->addWidget(b_del_instrucao);
    bi->addStretch();
    DBGrid2 = new ui::DBGrid(TabInstrucoes, "DBGrid2");
    DBGrid2->setToolTip("Duplo clique para mostrar a observação");
    DBGrid2->setDataSource(DS_Instrucao);
    // Field names must match the columns and aliases of Q_Instrucao. The grid shows
    // OBSERVACAO_MOSTRAR, the note cut to 250 characters by the query, and the whole note opens
    // with a double click.
    for (const auto& [c, t, w] : std::initializer_list<std::tuple<const char*, const char*, int>>{
             {"SEQUENCIAL_INSTRUCAO_RECEBER", "Chave", 60},
             {"DATA", "Data", 110},
             {"USERNAME", "Usuário", 90},
             {"CODIGO_INSTRUCAO_COBRANCA", "Instrução", 70},
             {"DESCRICAO", "Descrição", 180},
             {"COMPLEMENTO", "Complemento", 100},
             {"OBSERVACAO_MOSTRAR", "Observação", 200},
             {"NUMERO_REMESSA", "Remessa", 70},
             {"SEQUENCIAL_RETORNO", "Retorno", 70},
             {"DATA_REMESSA", "Data Remessa", 100},
             {"DATA_RETORNO", "Data Retorno", 100},
             {"USUARIO_VISTO", "Usuário Visto", 100},
             {"DATA_VISTO", "Data Visto", 100},
             {"USUARIO_APROVACAO", "Usuário Aprovação", 130},
             {"DATA_APROVACAO", "Data Aprovação", 110},
             {"DATA_CRIACAO", "Data Criação", 100}})
        DBGrid2->addColumn(c, QString::fromUtf8(t), w);
    // Rows are changed only through the instruction dialog, whose work passes through the checks
    // in eventosInstrucao.
    DBGrid2->setReadOnly(true);
    DBGrid2->onTitleClick = [](ui::DBGrid& g, int c) { OrdenaColunaGrid(g, c); };
    ins->addWidget(DBGrid2, 1);
    PopupMenuInstrucao = new ui::PopupMenu(DBGrid2, "PopupMenuInstrucao");
    Adiciona1 = PopupMenuInstrucao->addItem("Adiciona1", "Adiciona", ui::textToShortCut("Insert"));
    Exclui1 = PopupMenuInstrucao->addItem("Exclui1", "Exclui", ui::textToShortCut("Ctrl+Del"));
    ui::setPopupMenu(DBGrid2, PopupMenuInstrucao);

    // "Boleto".
    auto* bol = new QVBoxLayout(TabBoleto);
    gridBoletos = new ui::DBGrid(TabBoleto, "gridBoletos");
    gridBoletos->setDataSource(DS_Boletos);
    gridBoletos->setReadOnly(true);
    bol->addWidget(gridBoletos, 1);
    auto* bb = ui::addRow(bol);
    btnVisualiza = new ui::SpeedButton(TabBoleto, "btnVisualiza", "Visualiza");
    btnEnvia = new ui::SpeedButton(TabBoleto, "btnEnvia", "Envia");
    btnAtualizar = new ui::SpeedButton(TabBoleto, "btnAtualizar", "Atualizar");
    btnComplementar = new ui::SpeedButton(TabBoleto, "btnComplementar", "Complementar");
    btnSubstituir = new ui::SpeedButton(TabBoleto, "btnSubstituir", "Substituir");
    for (ui::SpeedButton* b : {btnVisualiza, btnEnvia, btnAtualizar, btnComplementar, btnSubstituir}) bb->addWidget(b);
    bb->addStretch();
    btnVisualiza->onClick = [this](QObject*) { btnVisualizaBoletoClick(); };
    auto* ser = new QVBoxLayout(TabSerasa);
    ser->addWidget(new ui::Label(TabSerasa, "lblOrigemSerasa", "Origem"));
    // Titles gathered in the notice on the left side of the business, the slip issued for them in
    // the grid below. Both queries are loaded only when this tab is opened.
    gridOrigemSerasa = gradeComTotal(TabSerasa, "gridOrigemSerasa", new db::DataSource(Q_OrigemSerasa),
                                     {{"CODIGO_EMPRESA", "Empresa"}, {"SEQUENCIAL_TITULO_RECEBER", "Chave"},
                                      {"INDICE", "Índice"}, {"CODIGO_ESPECIE", "Espécie"},
                                      {"NUMERO_TITULO", "Número Título"}, {"DATA_VENCIMENTO", "Vencimento"},
                                      {"VALOR", "Valor"}});
    ser->addWidget(gridOrigemSerasa, 1);
    ser->addWidget(new ui::Label(TabSerasa, "lblBoletoDestino", "Boleto Destino"));
    gridBoletoSerasa = new ui::DBGrid(TabSerasa, "gridBoletoSerasa");
    gridBoletoSerasa->setDataSource(new db::DataSource(Q_BoletoSerasa));
    for (const auto& [campo, titulo] : std::initializer_list<std::pair<const char*, const char*>>{
             {"CODIGO_EMPRESA", "Empresa"}, {"NUMERO_TITULO", "Número Título"},
             {"NUMERO_TITULO_BANCO", "Número Título Banco"}, {"DATA_EMISSAO", "Emissão"},
             {"DATA_VENCIMENTO", "Vencimento"}, {"VALOR_BOLETO", "Valor"}})
        gridBoletoSerasa->addColumn(campo, QString::fromUtf8(titulo), 130);
    gridBoletoSerasa->setReadOnly(true);
    ser->addWidget(gridBoletoSerasa);
    btnVisualizaBoletoSerasa = new ui::SpeedButton(TabSerasa, "btnVisualizaBoletoSerasa", "Visualiza");
    ui::addRow(ser)->addWidget(btnVisualizaBoletoSerasa);
    btnVisualizaBoletoSerasa->onClick = [this](QObject*) { btnVisualizaBoletoSerasaClick(); };
    // The caption and the method differ here: the "Atualizar" button runs btnNovoBoletoClick.
    btnAtualizar->onClick = [this](QObject*) { btnNovoBoletoClick(); };
    btnEnvia->onClick = [this](QObject*) { btnEnviaClick(); };
    btnComplementar->onClick = [this](QObject*) { btnComplementarClick(); };
    btnSubstituir->onClick = [this](QObject*) { btnSubstituirBoletoClick(); };
    montaGradesBoletos();

    // "Histórico Recebimento" with the amounts panel.
    auto* his = new QVBoxLayout(TabHistorico);
    gridBaixa = new ui::DBGrid(TabHistorico, "gridBaixa");
    gridBaixa->setDataSource(DS_Baixa);
    // The names are the aliases given by the first branch of the union in Q_Baixa, since the other
    // branches only line up by position. A column renamed there has to be renamed here.
    for (const auto& [c, t, w] : std::initializer_list<std::tuple<const char*, const char*, int>>{
             {"DATA", "Data", 80},
             {"DATA_LIQUIDACAO", "Liquidação", 80},
             {"TIPO_BAIXA", "Tipo", 50},
             {"DESCRICAO_BAIXA", "Baixa", 120},
             {"ESPECIE", "Espécie", 80},
             {"DOCUMENTO", "Documento", 90},
             {"BANCO", "Banco", 50},
             {"AGENCIA", "Agência", 60},
             {"CONTA", "Conta", 80},
             {"SITUACAO", "Situação", 70},
             {"ID_TRANSACAO_LIQUIDACAO", "Transação", 80},
             {"CIFRA", "Moeda", 50},
             {"VALOR", "Valor", 90},
             {"ACRESCIMOS", "Acréscimos", 90},
             {"DESCONTOS", "Descontos", 90},
             {"VALOR_LIQUIDO", "Valor Líquido", 100},
             {"VALOR_COTACAO", "Cotação", 80},
             {"USUARIO", "Usuário", 90},
             {"DATA_CRIACAO", "Data Criação", 100},
             {"NUMERO_COMPROVANTE_RETENCAO", "Comprovante Retenção", 150},
             {"DATA_PAGAMENTO", "Pagamento", 80},
             {"NUMERO_FATURA", "Fatura", 80},
             {"OBSERVACAO", "Observação", 200},
             {"DESCRICAO_ORIGEM_LANCAMENTO", "Origem", 60}})
        gridBaixa->addColumn(c, QString::fromUtf8(t), w);
    gridBaixa->setReadOnly(true);
    gridBaixa->onTitleClick = [](ui::DBGrid& g, int c) { OrdenaColunaGrid(g, c); };
    his->addWidget(gridBaixa, 1);
    auto* paineis = ui::addRow(his);
    pnlMoedaNacional = new ui::Panel(TabHistorico, "pnlMoedaNacional");
    auto* pn = new QVBoxLayout(pnlMoedaNacional);
    // One line of a column: its caption (a label given, or a new one) and the value of a field.
    const auto linha = [this](QWidget* painel, QVBoxLayout* coluna, ui::Label* rotulo, const QString& texto,
                              const char* nome, db::DataSource* fonte, const char* campo) {
        auto* l = ui::addRow(coluna);
        // A caller passes its own label when the caption must change later; otherwise one is
        // created and named after the value, so DBT_Original gets DBT_Original_Rotulo.
        l->addWidget(rotulo ? rotulo : new ui::Label(painel, QString(nome) + "_Rotulo", texto));
        auto* t = new ui::DBText(this, nome);
        t->bind(fonte, campo);
        l->addWidget(t, 1);
        return t;
    };
    lblMoedaNacional = new ui::Label(pnlMoedaNacional, "lblMoedaNacional", "Moeda Nacional");
    pn->addWidget(lblMoedaNacional);
    // These three captions are members because they are rewritten at run time: layoutResumo adds
    // the currency symbol to the two foreign ones or hides them, and FormClose puts all three back
    // to plain "Liquidado".
    lblLiquidadoN = new ui::Label(pnlMoedaNacional, "lblLiquidadoN", "Liquidado");
    lblLiquidadoE1 = new ui::Label(pnlMoedaNacional, "lblLiquidadoE1", "Liquidado");
    lblLiquidadoE2 = new ui::Label(pnlMoedaNacional, "lblLiquidadoE2", "Liquidado");
    // The settled amounts of this panel are read from Q_Resumo and the others from the title row.
    // That is why ValorExit can refresh the original and updated amounts while a new title is
    // being typed, without running the summary again.
    DBT_Original = linha(pnlMoedaNacional, pn, nullptr, "Original", "DBT_Original", ds, "VALOR_CONVERTIDO");
    DBT_LiquidadoN = linha(pnlMoedaNacional, pn, lblLiquidadoN, {}, "DBT_LiquidadoN", DS_Resumo, "VALOR_LIQUIDO_N");
    DBT_LiquidadoE1 = linha(pnlMoedaNacional, pn, lblLiquidadoE1, {}, "DBT_LiquidadoE1", DS_Resumo, "VALOR_LIQUIDO_E1");
    DBT_LiquidadoE2 = linha(pnlMoedaNacional, pn, lblLiquidadoE2, {}, "DBT_LiquidadoE2", DS_Resumo, "VALOR_LIQUIDO_E2");
    DBT_EmAberto = linha(pnlMoedaNacional, pn, nullptr, "Em Aberto", "DBT_EmAberto", ds, "VALOR_ABERTO");
    DBT_Atualizado = linha(pnlMoedaNacional, pn, nullptr, "Atualizado", "DBT_Atualizado", ds, "VALOR_ATUALIZADO");
    pnlMoedaEstrangeira = new ui::Panel(TabHistorico, "pnlMoedaEstrangeira");
    auto* pe = new QVBoxLayout(pnlMoedaEstrangeira);
    lblMoedaEstrangeira = new ui::Label(pnlMoedaEstrangeira, "lblMoedaEstrangeira");
    pe->addWidget(lblMoedaEstrangeira);
    DBT_TotalEstrangeiro = linha(pnlMoedaEstrangeira, pe, nullptr, "Original", "DBT_TotalEstrangeiro", ds,
                                 "VALOR_TOTAL_CONVERTIDO");
    DBT_AtualizadoEstrangeiro = linha(pnlMoedaEstrangeira, pe, nullptr, "Atualizado", "DBT_AtualizadoEstrangeiro", ds,
                                      "VALOR_ATUALIZADO_DOLAR");
    DBT_LiquidadoEstrangeiro = linha(pnlMoedaEstrangeira, pe, nullptr, "Liquidado", "DBT_LiquidadoEstrangeiro",
                                     DS_Resumo, "VALOR_LIQUIDO_DOLAR");
    DBT_AbertoEstrangeiro = linha(pnlMoedaEstrangeira, pe, nullptr, "Em Aberto", "DBT_AbertoEstrangeiro", ds,
                                  "VALOR_ABERTO_DOLAR");
    pnlCotacao = new ui::Panel(TabHistorico, "pnlCotacao");
    auto* pc = new QVBoxLayout(pnlCotacao);
    pc->addWidget(new ui::Label(pnlCotacao, "lblCotacao", "Cotação"));
    DBT_CotacaoHoje = linha(pnlCotacao, pc, nullptr, "Hoje", "DBT_CotacaoHoje", ds, "COTACAO_HOJE");
    DBT_ValorCambio = linha(pnlCotacao, pc, nullptr, "Câmbio", "DBT_ValorCambio", ds, "VALOR_CAMBIO");
    // Left to right as the panel lays them out: national, quotation, foreign.
    paineis->addWidget(pnlMoedaNacional);
    paineis->addWidget(pnlCotacao);
    paineis->addWidget(pnlMoedaEstrangeira);

    // "Negociação": the bordero's header, then its factoring block and its bank block side by side, each with
    // the radio button its kind checks; and "Lucros e Perdas".
    auto* neg = new QVBoxLayout(TabNegociacao);
    // Bound to a query that reabreAbas opens for each title. When that query gives no row the
    // whole "Negociação" tab is hidden, so these labels are not seen empty.
    DS_Bordero = new db::DataSource(Q_Bordero);
    auto* pnlBordero = new ui::Panel(TabNegociacao, "pnlBordero");
    auto* cab = new QHBoxLayout(pnlBordero);
    // Puts one header item in a column of its own. All four columns have the same stretch, so the
    // header divides its width evenly.
    const auto noCabecalho = [&](const char* texto, const char* nome, const char* campo) {
        auto* col = new QVBoxLayout;
        cab->addLayout(col, 1);
        return linha(pnlBordero, col, nullptr, QString::fromUtf8(texto), nome, DS_Bordero, campo);
    };
    DBT_Bordero = noCabecalho("Borderô", "DBT_Bordero", "SEQUENCIAL_BORDERO");
    DBT_DataBordero = noCabecalho("Data ", "DBT_DataBordero", "DATA");
    DBT_Carteira = noCabecalho("Carteira ", "DBT_Carteira", "CARTEIRA");
    DBT_QtdTitulos = noCabecalho("Quantidade Títulos ", "DBT_QtdTitulos", "QTD_TITULOS");
    neg->addWidget(pnlBordero);
    auto* blocos = ui::addRow(neg);
    auto* pnlFactoring = new ui::Panel(TabNegociacao, "pnlFactoring");
    auto* fac = new QVBoxLayout(pnlFactoring);
    rbFactoring = new QRadioButton("Factoring", pnlFactoring);
    rbFactoring->setObjectName("rbFactoring");
    fac->addWidget(rbFactoring);
    DBT_Factoring = linha(pnlFactoring, fac, nullptr, "Factoring ", "DBT_Factoring", DS_Bordero, "FACTORING");
    DBT_TaxaFactoring = linha(pnlFactoring, fac, nullptr, "Taxa ", "DBT_TaxaFactoring", DS_Bordero, "TAXA");
    DBT_CustoRegistro = linha(pnlFactoring, fac, nullptr, "Custo Registro ", "DBT_CustoRegistro", DS_Bordero, "CUSTO_REGISTRO");
    fac->addStretch();
    // The bank block in two columns: the account's data and gross value, then the charges and the net value.
    auto* pnlBancoBordero = new ui::Panel(TabNegociacao, "pnlBancoBordero");
    auto* ban = new QVBoxLayout(pnlBancoBordero);
    rbBanco = new QRadioButton("Banco", pnlBancoBordero);
    rbBanco->setObjectName("rbBanco");
    ban->addWidget(rbBanco);
    auto* colunasBanco = ui::addRow(ban);
    auto* b1 = new QVBoxLayout;
    auto* b2 = new QVBoxLayout;
    colunasBanco->addLayout(b1, 3);
    colunasBanco->addLayout(b2, 2);
    DBT_BancoBordero = linha(pnlBancoBordero, b1, nullptr, "Banco ", "DBT_BancoBordero", DS_Bordero, "NOME_BANCO");
    DBT_ContaBordero = linha(pnlBancoBordero, b1, nullptr, "Conta Corrente ", "DBT_ContaBordero", DS_Bordero, "CONTA_CORRENTE");
    DBT_ProdutoFinanceiro = linha(pnlBancoBordero, b1, nullptr, "Produto Financeiro ", "DBT_ProdutoFinanceiro", DS_Bordero,
                                  "PRODUTO_FINANCEIRO");
    DBT_ValorBruto = linha(pnlBancoBordero, b1, nullptr, "Valor Bruto ", "DBT_ValorBruto", DS_Bordero, "VALOR_BRUTO");
    DBT_TaxaBanco = linha(pnlBancoBordero, b1, nullptr, "Taxa ", "DBT_TaxaBanco", DS_Bordero, "VALOR_TAXA_BANCO");
    DBT_Juros = linha(pnlBancoBordero, b2, nullptr, "Juros ", "DBT_Juros", DS_Bordero, "VALOR_JUROS");
    DBT_Tarifa = linha(pnlBancoBordero, b2, nullptr, "Tarifa ", "DBT_Tarifa", DS_Bordero, "VALOR_TARIFA");
    DBT_Recompra = linha(pnlBancoBordero, b2, nullptr, "Recompra ", "DBT_Recompra", DS_Bordero, "RECOMPRA");
    DBT_OutrasTaxas = linha(pnlBancoBordero, b2, nullptr, "Outras Taxas ", "DBT_OutrasTaxas", DS_Bordero, "OUTRAS_TAXAS");
    DBT_ValorLiquido = linha(pnlBancoBordero, b2, nullptr, "Valor Líquido ", "DBT_ValorLiquido", DS_Bordero, "VALOR_LIQUIDO");
    blocos->addWidget(pnlFactoring, 2);
    blocos->addWidget(pnlBancoBordero, 5);
    // Shown, not chosen: the bordero's kind checks one of them.
    for (QRadioButton* r : {rbFactoring, rbBanco}) {
        // With auto-exclusion off, reabreAbas is free to leave both buttons unchecked. The next
        // two lines keep mouse and keyboard from changing them.
        r->setAutoExclusive(false);
        r->setAttribute(Qt::WA_TransparentForMouseEvents);
        r->setFocusPolicy(Qt::NoFocus);
    }
    chkRetornadoCarteira = new ui::CheckBox(TabNegociacao, "chkRetornadoCarteira", "Título retornado para a Carteira de Cobrança");
    // Only reports RETORNADO_CARTEIRA_COBRANC of the title; PageControl1Change sets it when the
    // tab is opened.
    chkRetornadoCarteira->setEnabled(false);
    neg->addWidget(chkRetornadoCarteira);
    neg->addStretch();
    // Fills the index list of the "Lucros e Perdas" tab. reabreAbas opens it the first time and
    // leaves it open afterwards, so the list does not follow changes made to the table while the
    // window lives.
    Q_Indices = new db::Query();
    Q_Indices->setSql("SELECT CODIGO_INDICE, DESCRICAO FROM KORVA_FIN.INDICE ORDER BY DESCRICAO");
    DS_Indices = new db::DataSource(Q_Indices);
    auto* lp = ui::addRow(new QVBoxLayout(TabLucrosPerdas));
    DBE_DataLucroPerda = ui::labelled(lp, "Data", new ui::DBDateEdit(this, "DBE_DataLucroPerda"));
    DBE_DataLucroPerda->bind(ds, "DATA_LUCRO_PERDA");
    DBL_IndiceLucroPerda = ui::labelled(lp, "Índice", new ui::DBLookupComboBox(this, "DBL_IndiceLucroPerda"), 1);
    DBL_IndiceLucroPerda->setListSource(DS_Indices, "CODIGO_INDICE", "DESCRICAO");
    DBL_IndiceLucroPerda->bind(ds, "CODIGO_INDICE_LUCRO_PERDA");
    DBE_ValorLucroPerda = campo(this, lp, "Valor", "DBE_ValorLucroPerda", ds, "VALOR_LUCRO_PERDA");
    // Choosing the index is what produces the amount: the handler multiplies the open value of the
    // title by that index at the due date.
    DBL_IndiceLucroPerda->onExit = [this](QObject*) { IndiceLucroPerdaExit(); };

    // "Conversão".
    auto* conv = new QVBoxLayout(TabConversao);
    conv->addWidget(new ui::Label(TabConversao, "lblOrigem", "Origem"));
    gridOrigem = gradeComTotal(TabConversao, "gridOrigem", DS_Origem,
                               {{"CODIGO_EMPRESA", "Empresa"}, {"SEQUENCIAL_TITULO_ORIGEM", "Chave"}, {"INDICE", "Índice"},
                                {"CODIGO_ESPECIE", "Espécie"}, {"NUMERO_TITULO", "Número Título"},
                                {"DATA_VENCIMENTO", "Vencimento"}, {"VALOR", "Valor"}});
    conv->addWidget(gridOrigem, 1);
    conv->addWidget(new ui::Label(TabConversao, "lblDestino", "Destino"));
    gridDestino = gradeComTotal(TabConversao, "gridDestino", DS_Destino,
                                {{"CODIGO_EMPRESA_LOCAL", "Local"}, {"CODIGO_EMPRESA", "Empresa"},
                                 {"SEQUENCIAL_TITULO_RECEBER", "Chave"}, {"INDICE", "Índice"},
                                 {"CODIGO_ESPECIE", "Espécie"}, {"NUMERO_TITULO", "Número Título"},
                                 {"DATA_VENCIMENTO", "Vencimento"}, {"VALOR", "Valor"}});
    conv->addWidget(gridDestino, 1);

    // "Observações".
    auto* obs = new QVBoxLayout(TabObservacoes);
    auto* bo = ui::addRow(obs);
    b_add_obs = new ui::SpeedButton(TabObservacoes, "b_add_obs", "Adiciona");
    b_mod_obs = new ui::SpeedButton(TabObservacoes, "b_mod_obs", "Modifica");
    b_del_obs = new ui::SpeedButton(TabObservacoes, "b_del_obs", "Exclui");
    bo->addWidget(b_add_obs);
    bo->addWidget(b_mod_obs);
    bo->addWidget(b_del_obs);
    bo->addStretch();
    // Unlike the other grids of this window this one is not read-only: observation lines are typed
    // straight into it, and the buttons above only add, edit or delete the row and hand over the
    // focus.
    gridObservacao = new ui::DBGrid(TabObservacoes, "gridObservacao");
    gridObservacao->setDataSource(DS_Observacao);
    for (const char* c : {"DIA", "N_NOTA", "SERIE", "VALOR"}) gridObservacao->addColumn(c);
    gridObservacao->onTitleClick = [](ui::DBGrid& g, int c) { OrdenaColunaGrid(g, c); };
    obs->addWidget(gridObservacao, 1);

    // "Comentários".
    auto* com = new QVBoxLayout(TabComentarios);
    auto* bc = ui::addRow(com);
    b_add_adiciona = new ui::SpeedButton(TabComentarios, "b_add_adiciona", "Adiciona");
    b_Mod_Comentario = new ui::SpeedButton(TabComentarios, "b_Mod_Comentario", "Modifica",
                                           "O comentário só poderá ser alterado pelo mesmo usuário que criou.");
    b_exclui_comentario = new ui::SpeedButton(TabComentarios, "b_exclui_comentario", "Exclui",
                                              "A exclusão só será possível caso os paramêtros de venda estejam configurados.");
    bc->addWidget(b_add_adiciona);
    bc->addWidget(b_Mod_Comentario);
    bc->addWidget(b_exclui_comentario);
    bc->addStretch();
    gridComentarios = new ui::DBGrid(TabComentarios, "gridComentarios");
    gridComentarios->setToolTip("Duplo clique para visualizar o comentário");
    gridComentarios->setDataSource(DS_Comentario);
    for (const char* c : {"DATA_OCORRENCIA", "COMENTARIO", "DATA_PROX_OCORRENCIA", "USUARIO", "DESCRICAO"})
        gridComentarios->addColumn(c);
    gridComentarios->setReadOnly(true);
    com->addWidget(gridComentarios, 1);

    // "Comissão" with the transfer panel.
    auto* cms = new QVBoxLayout(TabComissao);
    auto* gridComissao = new ui::DBGrid(TabComissao, "gridComissao");
    gridComissao->setDataSource(DS_Comissao);
    // Q_Comissao selects all columns of its view, so these names are the view's own, apart from
    // RAZAO_SOCIAL, which comes from the joined agent table.
    for (const auto& [campo, titulo] : std::initializer_list<std::pair<const char*, const char*>>{
             {"ID_CONTA_CORRENTE_AGENTE", "Conta Corrente Agente"},
             {"CODIGO_EMPRESA", "Empresa"},
             {"DATA_CRIACAO", "Criação"},
             {"DATA_LIBERACAO", "Liberação"},
             {"STATUS", "Status"},
             {"CODIGO_REPRESENTANTE", "Agente"},
             {"RAZAO_SOCIAL", "Razão Social"},
             {"CODIGO_ESPECIE_COMISSAO", "Cód. Especie Comissão"},
             {"DESCRICAO_ESPECIE_COMISSAO", "Descrição Espec. Comissão"},
             {"DOCUMENTO", "Documento"},
             {"VALOR_BASE", "Valor Base"},
             {"ALIQUOTA_COMISSAO", "Aliquota"},
             {"VALOR_COMISSAO", "Comissão"},
             {"TIPO_COMISSAO", "Tipo Comissão"},
             {"DESCRICAO_TIPO_COMISSAO", "Descrição Tipo Comissão"},
             {"OPERACAO", "Operação"},
             {"SEQUENCIAL_PEDIDO", "Pedido"},
             {"CODIGO_INSTRUCAO_COBRANCA", "Cód. Instrução"},
             {"DESCRICAO_INSTRUCAO", "Descrição Instrução"},
             {"SEQUENCIAL_TITULO_PAGAR", "Titulo Pagar"},
             {"DATA_EMISSAO_TITULO_PAGAR", "Emissão Titulo Pagar"},
             {"DATA_VENCIMENTO_TITULO_PAGAR", "Vencimento Titulo Pagar"}})
        gridComissao->addColumn(campo, QString::fromUtf8(titulo));
    gridComissao->setReadOnly(true);
    cms->addWidget(gridComissao, 1);
    pnlComissaoTransferida = new ui::Panel(TabComissao, "pnlComissaoTransferida",
                                           "Comissão transferida para o(s) Título(s)");
    auto* pct = new QVBoxLayout(pnlComissaoTransferida);
    lblComissaoTransferida = new ui::Label(pnlComissaoTransferida, "lblComissaoTransferida");
    pct->addWidget(lblComissaoTransferida);
    cms->addWidget(pnlComissaoTransferida);
    // Opened by PageControl1Change when the commission went to other titles through a conversion.
    // That method hides it again at each change of tab.
    pnlComissaoTransferida->setVisible(false);
    auto* canc = new QVBoxLayout(TabHistCancelamento);
    auto* gridCancelamento = new ui::DBGrid(TabHistCancelamento, "gridCancelamento");
    gridCancelamento->setDataSource(DS_HistCancelamentoBaixa);
    // The key is kept as a column of the grid but hidden, so the row carries it without showing
    // it.
    gridCancelamento->setColumnVisible(gridCancelamento->addColumn("SEQUENCIAL_TITULO_RECEBER", "Título"), false);
    gridCancelamento->addColumn("DATA_CANCELAMENTO", "Cancelamento");
    gridCancelamento->addColumn("USUARIO", "Usuário");
    gridCancelamento->addColumn("DATA_BAIXA", "Baixa");
    gridCancelamento->addColumn("VALOR", "Valor");
    gridCancelamento->setReadOnly(true);
    canc->addWidget(gridCancelamento, 1);

    // Handlers.
    DBE_Cliente->onExit = [this](QObject*) { ClienteExit(); };
    DBE_Cedente->onExit = [this](QObject*) { CedenteExit(); };
    DBE_Emitente->onExit = [this](QObject*) { EmitenteExit(); };
    DBE_Agente->onExit = [this](QObject*) { AgenteExit(); };
    DBE_Empenho->onExit = [this](QObject*) { EmpenhoExit(); };
    DBE_ObjetoCusto->onExit = [this](QObject*) { ObjetoCustoExit(); };
    DBE_Empresa->onExit = [this](QObject*) { EmpresaExit(); };
    DBE_Local->onExit = [this](QObject*) { LocalExit(); };
    DBE_Especie->onExit = [this](QObject*) { EspecieExit(); };
    DBE_EspecieCobranca->onExit = [this](QObject*) { EspecieCobrancaExit(); };
    DBE_Valor->onExit = [this](QObject*) { ValorExit(); };
    DBE_Moeda->onExit = [this](QObject*) { MoedaExit(); };
    // The discount date is opened for typing on entering the discount and closed again on leaving
    // it if the discount is zero or empty.
    DBE_Desconto->onEnter = [this](QObject*) { DescontoEnter(); };
    DBE_Desconto->onExit = [this](QObject*) { DescontoExit(); };
    MovrenDBDateTimeEdit3->onExit = [this](QObject*) { VencimentoOriginalExit(); };
    // Entering records the bank code and leaving compares with it. Only a real change of bank may
    // replace the account of the title.
    DBE_Banco->onEnter = [this](QObject*) { BancoEnter(); };
    DBE_Banco->onExit = [this](QObject*) { BancoExit(); };
    // Typing only raises a flag, and the search for the account waits for the exit. Passing
    // through the field without typing therefore runs no query.
    DBE_NumeroConta->onChange = [this](QObject*) { NumeroContaChange(); };
    DBE_NumeroConta->onExit = [this](QObject*) { NumeroContaExit(); };
    MovrenDBRadioGroup1->onClick = [this](QObject*) { OrigemChange(); };
    b_cliente->onClick = [this](QObject*) { pesquisaCliente(); };
    btnCedente->onClick = [this](QObject*) { btnCedenteClick(); };
    b_emitente->onClick = [this](QObject*) { pesquisaEmitente(); };
    b_agente->onClick = [this](QObject*) { pesquisaAgente(); };
    b_empenho->onClick = [this](QObject*) { pesquisaEmpenho(); };
    b_objeto_custo->onClick = [this](QObject*) { pesquisaObjetoCusto(); };
    b_empresa->onClick = [this](QObject*) { pesquisaEmpresa(false); };
    b_local->onClick = [this](QObject*) { pesquisaEmpresa(true); };
    b_especie->onClick = [this](QObject*) { pesquisaEspecie(); };
    b_especie_cobranca->onClick = [this](QObject*) { pesquisaEspecieCobranca(); };
    b_moeda->onClick = [this](QObject*) { pesquisaMoeda(); };
    b_banco->onClick = [this](QObject*) { pesquisaBanco(); };
    b_conta->onClick = [this](QObject*) { pesquisaContaCorrente(); };
    b_parcela->onClick = [this](QObject*) { b_parcelaClick(); };
    B_EnviarAprovacao->onClick = [this](QObject*) { B_EnviarAprovacaoClick(); };
    PageControl1->onChange = [this](QObject*) { PageControl1Change(); };
    b_add_instrucao->onClick = [this](QObject*) { b_add_instrucaoClick(); };
    b_mod_Instrucao->onClick = [this](QObject*) { b_mod_InstrucaoClick(); };
    b_del_instrucao->onClick = [this](QObject*) { b_del_instrucaoClick(); };
    // The menu entries press the toolbar buttons instead of calling the handlers, so the shortcuts
    // Insert and Ctrl+Del obey the same enabled state.
    Adiciona1->onClick = [this](QObject*) {
        if (b_add_instrucao->isEnabled()) b_add_instrucao->click();
    };
    Exclui1->onClick = [this](QObject*) {
        if (b_del_instrucao->isEnabled()) b_del_instrucao->click();
    };
    DBGrid2->onDblClick = [this](QObject*) { DBGrid2DblClick(); };
    b_add_adiciona->onClick = [this](QObject*) { b_add_adicionaClick(); };
    b_Mod_Comentario->onClick = [this](QObject*) { b_Mod_ComentarioClick(); };
    b_exclui_comentario->onClick = [this](QObject*) { b_exclui_comentarioClick(); };
    // A double click runs the same method as "Modifica", so the rule that only the author may
    // change a comment applies to it too.
    gridComentarios->onDblClick = [this](QObject*) { b_Mod_ComentarioClick(); };
    b_add_obs->onClick = [this](QObject*) { b_add_obsClick(); };
    b_mod_obs->onClick = [this](QObject*) { b_mod_obsClick(); };
    b_del_obs->onClick = [this](QObject*) { b_del_obsClick(); };
    // F3 in a coded field presses its lookup when the lookup is enabled.
    const std::pair<ui::DBEdit*, ui::SpeedButton*> f3[] = {
        {DBE_Cliente, b_cliente}, {DBE_Emitente, b_emitente}, {DBE_Agente, b_agente}, {DBE_Empenho, b_empenho},
        {DBE_Empresa, b_empresa}, {DBE_Local, b_local}, {DBE_Especie, b_especie},
        {DBE_EspecieCobranca, b_especie_cobranca}, {DBE_Moeda, b_moeda}, {DBE_Banco, b_banco},
        {DBE_NumeroConta, b_conta}, {DBE_Cedente, btnCedente}, {DBE_ObjetoCusto, b_objeto_custo}};
    for (const auto& [e, b] : f3)
        e->onKeyDown = [b = b](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && b->isEnabled()) {
                key = 0;
                b->click();
            }
        };
    B_Sair->onClick = [this](QObject*) { B_SairClickDetalhe(); };
    onShow = [this](ui::Form&) { FormShow(); };
    // Decided at each activation and not only at the first show. An inactive or empty query is
    // tested first, because there would be no row to read NOTA_ENTRADA from.
    onActivate = [this](ui::Form&) {
        FormActivate();
        pnlNotaEntrada->setVisible(!titulo().active() || titulo().isEmpty() ? false
                                                                            : !titulo().fieldByName("NOTA_ENTRADA").isNull());
    };
    // Three ways out. In sales-return mode the window closes without a question; a read-only
    // window drops whatever the show wrote into the row; any other goes through the inherited
    // check, which can refuse the closing through pode.
    onCloseQuery = [this](ui::Form&, bool& pode) {
        if (modoDevolucao()) return;
        if (somenteLeitura_) {
            // Nothing was typed: what the show computed into the row is dropped, never offered for saving.
            if (titulo().state() != db::DataSetState::Browse) titulo().cancel();
            Cancela();
            return;
        }
        FormCloseQuery(pode);
    };
    onClose = [this](ui::Form&, ui::CloseAction&) { FormClose(); };

    // The dialogs of the editor.
    instrucao_ = new TF_Titulo_Receber_Novo_Detalhe_Instrucao(this);
    parcelas_ = new TF_GerarParcelasContasReceber(this);
    FirstTabField = DBE_Local;
    // Wide enough for the header's lines of codes and names (bank, account and beneficiary on one line).
    setMinimumWidth(860);
    // The currency, quotation, correspondent and incoming-note blocks follow the title as it opens: hidden
    // until then, so the first show is sized for the title shown.
    for (QWidget* w : std::initializer_list<QWidget*>{pnlMoedaEstrangeira, pnlCotacao, pnlCotacaoDia,
                                                      pnlCorrespondente, pnlNotaEntrada})
        w->setVisible(false);
    // Tab goes from one field typed to the next: the values the title shows but does not take (the updated
    // value, the note's number, species and series, the quotation) are passed by.
    ui::readOnlyBoxesOutOfTab(this);
    // Left for the end so that it finds all the controls and handlers in place. Its counterpart
    // runDestroy() is the first call of the destructor, before anything is deleted.
    finishCreate();
}

TF_Titulo_Receber_Novo_Detalhe::~TF_Titulo_Receber_Novo_Detalhe() {
    // Must precede the deletes below, while dialogs, sources and queries are still alive for
    // whatever runs at that point.
    runDestroy();
    // FormShow adds one follow-up dialog at each show and none is released before this loop. An
    // entry whose pointer is already null does no harm, since deleting null has no effect.
    for (const auto& a : acompanhamentos_) delete a.data();
    delete instrucao_;
    delete parcelas_;
    // Data sources go before the queries they were built on, so that no source is left pointing at
    // a deleted query.
    for (db::DataSource* d : {DS_Resumo, DS_Instrucao, DS_Comentario, DS_Baixa, DS_Observacao, DS_Boletos, DS_Comissao,
                              DS_HistCancelamentoBaixa, DS_Origem, DS_Destino})
        delete d;
    delete DS_Indices;
    delete Q_Indices;
    delete Q_Cotacao;
    for (db::Query* q : {Q_Instrucao, Q_Comentario, Q_Baixa, Q_ConfigKorva, Q_Resumo, Q_Bordero, Q_Conversao, Q_Origem, Q_Destino,
                         Q_OrigemSerasa, Q_BoletoSerasa, Q_Observacao, Q_Comissao, Q_Comissao_Transferida,
                         Q_HistCancelamentoBaixa, Q_Boletos, Q_ContaContabil, Q_ParametrosFin, QParametroVenda})
        delete q;
    // The update objects are released after the queries that hold them in updateObject.
    delete UPD_Instrucao;
    delete UPD_Comentario;
    delete UPD_Observacao;
    // Compared with this first, so closing one editor does not wipe a pointer that belongs to
    // another.
    if (F_Titulo_Receber_Novo_Detalhe == this) F_Titulo_Receber_Novo_Detalhe = nullptr;
}

// The one title row shared with the list window. Closing, filtering or reopening it here changes
// what the list shows, which is why FormClose restores the list's filters after installments were
// generated.
db::Query& TF_Titulo_Receber_Novo_Detalhe::titulo() const { return *lista_->Q_Titulo_Receber; }
// True while the row can be written. Methods that are reached by buttons and may find the row in
// Browse call edit() before setting a field, and the exit methods simply do nothing in that state.
bool TF_Titulo_Receber_Novo_Detalhe::editando() const {
    return titulo().state() == db::DataSetState::Edit || titulo().state() == db::DataSetState::Insert;
}
// True while a sales return is driving this window. The title is then saved by the steps of
// gravaTitulo for that mode instead of Grava(), and closing asks nothing.
bool TF_Titulo_Receber_Novo_Detalhe::modoDevolucao() const { return vendas::tituloDevolucao(); }

// --- Queries ------------------------------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::criaConsultas() {
    // Gives each query its name and text and leaves it closed. Parameters are set by whoever opens
    // the query, or by a beforeOpen hook in the case of instructions and comments.
    auto nova = [](const char* nome, const QString& sql) {
        auto* q = new db::Query();
        q->objectName = nome;
        q->setSql(sql);
        return q;
    };
    // The last 'V' and the last 'A' record of each instruction give who looked at it and who
    // approved it: MAX(DATA) finds the moment, and the outer MAX(USUARIO) settles a tie at that
    // same moment. Shipment and return are left joins, so an instruction that was not sent has
    // NUMERO_REMESSA and SEQUENCIAL_RETORNO null, the very test used to allow its deletion.
    Q_Instrucao = nova("Q_Instrucao", R"SQL(SELECT /*PRG #4050*/ IT.DATA, IT.DATA_CRIACAO, IT.CODIGO_INSTRUCAO_COBRANCA, IT.USUARIO,
 IT.COMPLEMENTO, IT.SEQUENCIAL_INSTRUCAO_RECEBER, IT.SEQUENCIAL_TITULO_RECEBER, IT.USUARIO_CRIACAO AS USERNAME,
 IT.SITUACAO_APROVACAO, IT.ID_BOLETIM_OCORRENCIA_DEV, IC.DESCRICAO, IC.NECESSITA_APROVACAO, IC.CAMPO_MODIFICACAO,
 RE.NUMERO_REMESSA, RE.DATA AS DATA_REMESSA, RT.DATA AS DATA_RETORNO, IT.SEQUENCIAL_RETORNO,
 SUBSTR(IT.OBSERVACAO, 1, 250) AS OBSERVACAO_MOSTRAR, IT.OBSERVACAO,
 (SELECT MAX(A.USUARIO) FROM KORVA_FIN.TITULO_PAGAR_APROVACAO A
   WHERE A.SEQUENCIAL_INSTRUCAO_RECEBER = IT.SEQUENCIAL_INSTRUCAO_RECEBER AND A.TIPO = 'V'
     AND A.DATA = (SELECT MAX(B.DATA) FROM KORVA_FIN.TITULO_PAGAR_APROVACAO B
                    WHERE B.SEQUENCIAL_INSTRUCAO_RECEBER = IT.SEQUENCIAL_INSTRUCAO_RECEBER AND B.TIPO = 'V')) AS USUARIO_VISTO,
 (SELECT TO_CHAR(MAX(A.DATA), 'DD/MM/YYYY HH24:MI:SS') FROM KORVA_FIN.TITULO_PAGAR_APROVACAO A
   WHERE A.SEQUENCIAL_INSTRUCAO_RECEBER = IT.SEQUENCIAL_INSTRUCAO_RECEBER AND A.TIPO = 'V') AS DATA_VISTO,
 (SELECT MAX(A.USUARIO) FROM KORVA_FIN.TITULO_PAGAR_APROVACAO A
   WHERE A.SEQUENCIAL_INSTRUCAO_RECEBER = IT.SEQUENCIAL_INSTRUCAO_RECEBER AND A.TIPO = 'A'
     AND A.DATA = (SELECT MAX(B.DATA) FROM KORVA_FIN.TITULO_PAGAR_APROVACAO B
                    WHERE B.SEQUENCIAL_INSTRUCAO_RECEBER = IT.SEQUENCIAL_INSTRUCAO_RECEBER AND B.TIPO = 'A')) AS USUARIO_APROVACAO,
 (SELECT TO_CHAR(MAX(A.DATA), 'DD/MM/YYYY HH24:MI:SS') FROM KORVA_FIN.TITULO_PAGAR_APROVACAO A
   WHERE A.SEQUENCIAL_INSTRUCAO_RECEBER = IT.SEQUENCIAL_INSTRUCAO_RECEBER AND A.TIPO = 'A') AS DATA_APROVACAO
FROM KORVA_FIN.INSTRUCAO_TITULO IT
 JOIN KORVA_FIN.INSTRUCAO_COBRANCA IC ON IC.ID_INSTRUCAO_COBRANCA = IT.CODIGO_INSTRUCAO_COBRANCA
 LEFT JOIN ALL_USERS AU ON AU.USERNAME = IT.USUARIO_CRIACAO
 LEFT JOIN KORVA_FIN.REMESSA RE ON RE.SEQUENCIAL_REMESSA = IT.SEQUENCIAL_REMESSA
 LEFT JOIN KORVA_FIN.RETORNO RT ON RT.SEQUENCIAL_RETORNO = IT.SEQUENCIAL_RETORNO
WHERE IT.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL
ORDER BY IT.DATA_CRIACAO, IT.SEQUENCIAL_INSTRUCAO_RECEBER)SQL");
    // What the dialog changes stays in memory until it is applied, and is then written by the
    // statements below instead of by the joined select.
    Q_Instrucao->cachedUpdates = true;
    UPD_Instrucao = new db::UpdateSql();
    // The row carries its catalogue code under both names the catalogue has.
    UPD_Instrucao->insertSQL.setText(
        "INSERT /*PRG #4050*/ INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, CODIGO_INSTRUCAO_COBRANCA,\n"
        " ID_INSTRUCAO_COBRANCA, SEQUENCIAL_TITULO_RECEBER, DATA, USUARIO, COMPLEMENTO, OBSERVACAO, DATA_CRIACAO)\n"
        "VALUES (:SEQUENCIAL_INSTRUCAO_RECEBER, :CODIGO_INSTRUCAO_COBRANCA, :CODIGO_INSTRUCAO_COBRANCA,\n"
        " :SEQUENCIAL_TITULO_RECEBER, :DATA, :USUARIO, :COMPLEMENTO, :OBSERVACAO, :DATA_CRIACAO)");
    // Only the note is written back for an existing row. A change to the code, complement or date
    // of a stored instruction would not reach the table. The :OLD_ form of the key finds the row
    // by the value it had when it was read.
    UPD_Instrucao->modifySQL.setText(
        "UPDATE /*PRG #4050*/ KORVA_FIN.INSTRUCAO_TITULO SET OBSERVACAO = :OBSERVACAO\n"
        " WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :OLD_SEQUENCIAL_INSTRUCAO_RECEBER");
    UPD_Instrucao->deleteSQL.setText(
        "DELETE /*PRG #4050*/ FROM KORVA_FIN.INSTRUCAO_TITULO\n"
        " WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :OLD_SEQUENCIAL_INSTRUCAO_RECEBER");
    Q_Instrucao->updateObject = UPD_Instrucao;
    DS_Instrucao = new db::DataSource(Q_Instrucao);
    // Connects the defaults of a new instruction, its checks before saving and deleting, and the
    // enabling of the tab's buttons.
    eventosInstrucao();

    // Comments are read and written whole; only the grid shows the first 200 characters.
    Q_Comentario = nova("Q_Comentario", R"SQL(SELECT /*PRG #4050*/ X.* FROM (
SELECT C.ID_COMENTARIO_TITULO_RECEBER, C.SEQUENCIAL_TITULO_RECEBER, C.COMENTARIO, C.ID_OCORRENCIA_TITULO_RECEBER,
 C.DATA_OCORRENCIA, C.USUARIO, C.SEQUENCIAL_CHEQUE_PRE, C.DATA_PROX_OCORRENCIA, C.ID_SITUACAO_COBRANCA,
 C.ID_ULTIMA_SITUACAO_COBRANCA, S.DESCRICAO,
 MAX(C.ID_COMENTARIO_TITULO_RECEBER) OVER () AS MAX_ID_COMENTARIO,
 NVL(MAX(C.ID_SITUACAO_COBRANCA) OVER (), 0) AS MAX_SITUACAO_COBRANCA
FROM KORVA_FIN.COMENTARIO_TITULO_RECEBER C
 LEFT JOIN KORVA_FIN.SITUACAO_COBRANCA S ON S.ID_SITUACAO_COBRANCA = C.ID_SITUACAO_COBRANCA
WHERE C.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER) X
ORDER BY X.DATA_OCORRENCIA DESC, X.ID_COMENTARIO_TITULO_RECEBER DESC)SQL");
    // As with the instructions, changes wait in memory. The two window-function columns of the
    // select repeat one value on each row: with comments 10, 12 and 15, MAX_ID_COMENTARIO is 15 on
    // all three. A handler can thus tell whether the current row is the newest without another
    // query. MAX_SITUACAO_COBRANCA is 0 when no comment has a status.
    Q_Comentario->cachedUpdates = true;
    UPD_Comentario = new db::UpdateSql();
    // MAX_ID_COMENTARIO, MAX_SITUACAO_COBRANCA and DESCRICAO are computed or joined by the select,
    // so none of the three statements here writes them.
    UPD_Comentario->insertSQL.setText(
        "INSERT /*PRG #4050*/ INTO KORVA_FIN.COMENTARIO_TITULO_RECEBER (ID_COMENTARIO_TITULO_RECEBER,\n"
        " SEQUENCIAL_TITULO_RECEBER, COMENTARIO, ID_OCORRENCIA_TITULO_RECEBER, DATA_OCORRENCIA, USUARIO,\n"
        " SEQUENCIAL_CHEQUE_PRE, DATA_PROX_OCORRENCIA, ID_SITUACAO_COBRANCA, ID_ULTIMA_SITUACAO_COBRANCA)\n"
        "VALUES (:ID_COMENTARIO_TITULO_RECEBER, :SEQUENCIAL_TITULO_RECEBER, :COMENTARIO, :ID_OCORRENCIA_TITULO_RECEBER,\n"
        " :DATA_OCORRENCIA, :USUARIO, :SEQUENCIAL_CHEQUE_PRE, :DATA_PROX_OCORRENCIA, :ID_SITUACAO_COBRANCA,\n"
        " :ID_ULTIMA_SITUACAO_COBRANCA)");
    UPD_Comentario->modifySQL.setText(
        "UPDATE /*PRG #4050*/ KORVA_FIN.COMENTARIO_TITULO_RECEBER SET SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER,\n"
        " COMENTARIO = :COMENTARIO, ID_OCORRENCIA_TITULO_RECEBER = :ID_OCORRENCIA_TITULO_RECEBER,\n"
        " DATA_OCORRENCIA = :DATA_OCORRENCIA, USUARIO = :USUARIO, SEQUENCIAL_CHEQUE_PRE = :SEQUENCIAL_CHEQUE_PRE,\n"
        " DATA_PROX_OCORRENCIA = :DATA_PROX_OCORRENCIA, ID_SITUACAO_COBRANCA = :ID_SITUACAO_COBRANCA,\n"
        " ID_ULTIMA_SITUACAO_COBRANCA = :ID_ULTIMA_SITUACAO_COBRANCA\n"
        " WHERE ID_COMENTARIO_TITULO_RECEBER = :OLD_ID_COMENTARIO_TITULO_RECEBER");
    UPD_Comentario->deleteSQL.setText(
        "DELETE /*PRG #4050*/ FROM KORVA_FIN.COMENTARIO_TITULO_RECEBER\n"
        " WHERE ID_COMENTARIO_TITULO_RECEBER = :OLD_ID_COMENTARIO_TITULO_RECEBER");
    Q_Comentario->updateObject = UPD_Comentario;
    DS_Comentario = new db::DataSource(Q_Comentario);
    eventosComentario();

    // Invoice write-offs, approved and those still waiting in the approval workflow: one branch text for both.
    const QString fatura = QString(R"SQL(SELECT R.DATA, R.USUARIO, R.DATA_CRIACAO, R.CODIGO_TIPO_BAIXA, TB.DESCRICAO, 'FAT', T.NUMERO_TITULO, NULL, 0, NULL,
 '0', R.VALOR_BRUTO, NVL(R.ACRESCIMO1, 0) + NVL(R.ACRESCIMO2, 0), NVL(R.DESCONTO1, 0) + NVL(R.DESCONTO2, 0),
 R.VALOR_LIQUIDO, KORVA_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO(R.SEQUENCIAL_TITULO_RECEBER, TB.TIPO), IT.CIFRA,
 R.VALOR_COTACAO, R.NUMERO_COMPROVANTE_RETENCAO, R.DATA_PAGAMENTO, R.NUMERO_FATURA, SUBSTR(R.OBSERVACAO, 1, 240),
 %1
FROM %2 R
 JOIN KORVA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER
 LEFT JOIN KORVA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA
 CROSS JOIN (SELECT MAX(MOEDA_NACIONAL) AS MN, MAX(MOEDA_ESTRANGEIRA1) AS E1, MAX(MOEDA_ESTRANGEIRA2) AS E2
               FROM KORVA.CONFIG_KORVA) CFG
 LEFT JOIN KORVA_FIN.INDICE IT ON IT.CODIGO_INDICE = CASE WHEN T.CODIGO_INDICE = CFG.E2 THEN CFG.E2
                                                          WHEN T.CODIGO_INDICE = CFG.E1 THEN CFG.E1 ELSE CFG.MN END
WHERE R.SEQUENCIAL_TITULO_RECEBER = :sequencial%3
)SQL");
    // In the shared text %1 stands for the two closing columns, %2 for the table and %3 for a
    // further condition. The first use reads approved write-offs and calls them 'Receber' when
    // their origin is null or 'LTR', else 'Pagar'; the second reads those still waiting, limited
    // to SITUACAO 'P'. Both end in UNION ALL so that the result fits between the cheque branch and
    // the last branch of Q_Baixa.
    const QString faturas =
        fatura.arg(QString::fromUtf8("'Aprovação',\n CASE WHEN R.ORIGEM_LANCAMENTO IS NULL OR R.ORIGEM_LANCAMENTO = 'LTR' "
                                     "THEN 'Receber' ELSE 'Pagar' END"),
                   "KORVA_FIN.RECEBIMENTO_FATURA", "") +
        "UNION ALL\n" +
        fatura.arg(QString::fromUtf8("'Aguardando Aprovação', 'Receber'"), "KORVA_GER.RECEBIMENTO_FATURA_WF",
                   " AND R.SITUACAO = 'P'") +
        "UNION ALL\n";
    // A cheque write-off row shows the first cheque that pays it where the row carries no cheque of its own,
    // and the national currency where it names none: the cheque window records the cheques through their links.
    Q_Baixa = nova("Q_Baixa", R"SQL(SELECT /*PRG #4050*/ * FROM (
SELECT R.DATA, R.USUARIO, R.DATA_CRIACAO, R.CODIGO_TIPO_BAIXA AS TIPO_BAIXA, TB.DESCRICAO AS DESCRICAO_BAIXA,
 R.CODIGO_ESPECIE_MOVIMENTO AS ESPECIE, NVL(R.DOCUMENTO, '0') AS DOCUMENTO, NVL(R.DATA_MOVIMENTO, R.DATA) AS DATA_LIQUIDACAO,
 NVL(CC.CODIGO_BANCO, 0) AS BANCO, AG.CODIGO_AGENCIA AS AGENCIA, NVL(CC.NUMERO_CONTA, '0') AS CONTA,
 R.VALOR_BRUTO AS VALOR, NVL(R.ACRESCIMO1, 0) + NVL(R.ACRESCIMO2, 0) AS ACRESCIMOS,
 NVL(R.DESCONTO1, 0) + NVL(R.DESCONTO2, 0) AS DESCONTOS, R.VALOR_LIQUIDO,
 KORVA_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO(R.SEQUENCIAL_TITULO_RECEBER, TB.TIPO) AS ID_TRANSACAO_LIQUIDACAO,
 IM.CIFRA, R.VALOR_COTACAO, CAST(NULL AS VARCHAR2(50)) AS NUMERO_COMPROVANTE_RETENCAO, CAST(NULL AS DATE) AS DATA_PAGAMENTO,
 CAST(NULL AS VARCHAR2(30)) AS NUMERO_FATURA, CAST(NULL AS VARCHAR2(240)) AS OBSERVACAO, 'Aprovação' AS SITUACAO,
 'Receber' AS DESCRICAO_ORIGEM_LANCAMENTO
FROM KORVA_FIN.RECEBIMENTO_TITULO R
 LEFT JOIN KORVA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA
 LEFT JOIN KORVA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = R.SEQUENCIAL_CONTA_CORRENTE
 LEFT JOIN KORVA_FIN.AGENCIA AG ON AG.ID_AGENCIA = CC.ID_AGENCIA
 LEFT JOIN KORVA_FIN.INDICE IM ON IM.CODIGO_INDICE = R.MOEDA_RECEBIMENTO
WHERE R.SEQUENCIAL_TITULO_RECEBER = :sequencial
UNION ALL
SELECT R.DATA, R.USUARIO, R.DATA_CRIACAO, R.CODIGO_TIPO_BAIXA, TB.DESCRICAO, 'PRE', NVL(R.NUMERO_CHEQUE, CP.NUMERO_CHEQUE), NULL,
 NVL(R.BANCO, NVL(CP.CODIGO_BANCO, 0)), NVL(R.AGENCIA, CP.CODIGO_AGENCIA), NVL(R.CONTA, NVL(CP.NUMERO_CONTA, '0')),
 R.VALOR_BRUTO, NVL(R.ACRESCIMO1, 0) + NVL(R.ACRESCIMO2, 0),
 NVL(R.DESCONTO1, 0) + NVL(R.DESCONTO2, 0), R.VALOR_LIQUIDO,
 KORVA_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO(R.SEQUENCIAL_TITULO_RECEBER, TB.TIPO), IM.CIFRA, R.VALOR_COTACAO,
 NULL, NULL, NULL, NULL, 'Aprovação', 'Receber'
FROM KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE R
 LEFT JOIN KORVA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA
 LEFT JOIN KORVA_FIN.INDICE IM ON IM.CODIGO_INDICE = NVL(R.MOEDA_RECEBIMENTO, (SELECT MAX(MOEDA_NACIONAL) FROM KORVA.CONFIG_KORVA))
 LEFT JOIN KORVA_FIN.CHEQUE_PRE CP ON CP.SEQUENCIAL_CHEQUE_PRE =
   (SELECT MIN(L.SEQUENCIAL_CHEQUE_PRE) FROM KORVA_FIN.LINK_RECEBIMENTO_CHEQUE L
     WHERE L.ID_RECEBIMENTO_TITULO_CHEQUE = R.ID_RECEBIMENTO_TITULO_CHEQUE)
WHERE R.SEQUENCIAL_TITULO_RECEBER = :sequencial
UNION ALL
)SQL" + faturas + R"SQL(SELECT T.DATA_BAIXA, T.USUARIO_BAIXA, T.DATA_CRIACAO, T.CODIGO_TIPO_BAIXA, TB.DESCRICAO, 'BAI', T.NUMERO_TITULO, NULL,
 0, NULL, '0', T.VALOR, 0, 0, T.VALOR_RECEBIDO,
 KORVA_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO(T.SEQUENCIAL_TITULO_RECEBER, TB.TIPO), I.CIFRA, 0, NULL, NULL, NULL,
 NULL, 'Aprovação', 'Receber'
FROM KORVA_FIN.TITULO_RECEBER T
 LEFT JOIN KORVA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = T.CODIGO_TIPO_BAIXA
 LEFT JOIN KORVA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE
WHERE T.SEQUENCIAL_TITULO_RECEBER = :sequencial AND T.DATA_BAIXA IS NOT NULL
  AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.RECEBIMENTO_FATURA F WHERE F.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)
  AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.RECEBIMENTO_TITULO F WHERE F.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)
  AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE F WHERE F.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)
) B
ORDER BY DATA, BANCO)SQL");
    // The branches of the union match by position only, so a column added to one has to be added
    // to all at the same place. The last branch reports a settlement recorded on the title itself,
    // and only when none of the three receipt tables has a row for the title. Without those NOT
    // EXISTS tests the same settlement would be listed twice.
    DS_Baixa = new db::DataSource(Q_Baixa);

    // The two receipt currencies other than the national one among the title's bank write-offs, in the order
    // the rows are read, and whether the configuration counts international currencies.
    Q_ConfigKorva = nova("Q_ConfigKorva", R"SQL(SELECT
 (SELECT MAX(CONTA_MOEDA_INTERNACIONAL) FROM KORVA.CONFIG_KORVA) AS CONTA_MOEDA_INTERNACIONAL,
 (SELECT MAX(CASE WHEN N = 1 THEN M END) FROM (SELECT R.MOEDA_RECEBIMENTO AS M, ROW_NUMBER() OVER () AS N
   FROM KORVA_FIN.RECEBIMENTO_TITULO R WHERE R.SEQUENCIAL_TITULO_RECEBER = :sequencial
    AND R.MOEDA_RECEBIMENTO <> (SELECT MAX(MOEDA_NACIONAL) FROM KORVA.CONFIG_KORVA)) X) AS MOEDA_INTERNACIONAL1,
 (SELECT MAX(CASE WHEN N = 2 THEN M END) FROM (SELECT R.MOEDA_RECEBIMENTO AS M, ROW_NUMBER() OVER () AS N
   FROM KORVA_FIN.RECEBIMENTO_TITULO R WHERE R.SEQUENCIAL_TITULO_RECEBER = :sequencial
    AND R.MOEDA_RECEBIMENTO <> (SELECT MAX(MOEDA_NACIONAL) FROM KORVA.CONFIG_KORVA)) X) AS MOEDA_INTERNACIONAL2
FROM DUAL)SQL");

    // Liquidated totals: national (N), the configuration's two foreign currencies (E1, E2), the two receipt
    // currencies found above (I1, I2) and the foreign panel's total (D), summed over bank write-offs, cheques,
    // invoice write-offs settled through exchange movements and invoice write-offs without them.
    Q_Resumo = nova("Q_Resumo", R"SQL(WITH CFG AS (SELECT MAX(MOEDA_NACIONAL) AS MN, MAX(MOEDA_ESTRANGEIRA1) AS E1,
 MAX(MOEDA_ESTRANGEIRA2) AS E2, MAX(CONTA_MOEDA_INTERNACIONAL) AS CMI FROM KORVA.CONFIG_KORVA)
SELECT
 NVL(SUM(L.N), 0) AS VALOR_LIQUIDO_N,
 CASE WHEN NVL(MAX(C.CMI), 0) = 0 AND NVL(SUM(L.E1), 0) <> 0 THEN NVL(SUM(L.E1), 0) ELSE NVL(SUM(L.I1), 0) END
  AS VALOR_LIQUIDO_E1,
 CASE WHEN NVL(MAX(C.CMI), 0) = 0 AND NVL(SUM(L.E2), 0) <> 0 THEN NVL(SUM(L.E2), 0) ELSE NVL(SUM(L.I2), 0) END
  AS VALOR_LIQUIDO_E2,
 NVL(SUM(L.D), 0) AS VALOR_LIQUIDO_DOLAR
FROM (
 SELECT CASE WHEN NVL(R.MOEDA_RECEBIMENTO, C.MN) = C.MN THEN R.VALOR_LIQUIDO END AS N,
  CASE WHEN R.MOEDA_RECEBIMENTO = C.E1 THEN R.VALOR_LIQUIDO END AS E1,
  CASE WHEN R.MOEDA_RECEBIMENTO = C.E2 THEN R.VALOR_LIQUIDO END AS E2,
  CASE WHEN R.MOEDA_RECEBIMENTO = :moeda_internacional1 THEN R.VALOR_LIQUIDO END AS I1,
  CASE WHEN R.MOEDA_RECEBIMENTO = :moeda_internacional2 THEN R.VALOR_LIQUIDO END AS I2,
  CASE WHEN NVL(R.MOEDA_RECEBIMENTO, C.MN) = C.MN THEN R.VALOR_LIQUIDO END AS D
 FROM KORVA_FIN.RECEBIMENTO_TITULO R CROSS JOIN CFG C
 WHERE R.SEQUENCIAL_TITULO_RECEBER = :sequencial
 UNION ALL
 SELECT CASE WHEN NVL(R.MOEDA_RECEBIMENTO, -1) NOT IN (NVL(C.E1, -1), NVL(C.E2, -1)) THEN R.VALOR_LIQUIDO END,
  CASE WHEN R.MOEDA_RECEBIMENTO = C.E1 THEN R.VALOR_LIQUIDO END,
  CASE WHEN R.MOEDA_RECEBIMENTO = C.E2 THEN R.VALOR_LIQUIDO END, NULL, NULL,
  CASE WHEN NVL(R.MOEDA_RECEBIMENTO, -1) NOT IN (NVL(C.E1, -1), NVL(C.E2, -1)) THEN R.VALOR_LIQUIDO END
 FROM KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE R CROSS JOIN CFG C
 WHERE R.SEQUENCIAL_TITULO_RECEBER = :sequencial
 UNION ALL
 SELECT CASE WHEN NVL(T.CODIGO_INDICE, C.MN) = C.MN AND NVL(T.CODIGO_INDICE, -1) NOT IN (NVL(C.E1, -1), NVL(C.E2, -1))
             THEN R.VALOR_LIQUIDO END,
  CASE WHEN T.CODIGO_INDICE = C.E1 THEN R.VALOR_LIQUIDO END,
  CASE WHEN T.CODIGO_INDICE = C.E2 THEN R.VALOR_LIQUIDO END, NULL, NULL,
  CASE WHEN NVL(T.CODIGO_INDICE, -1) IN (NVL(C.E1, -2), NVL(C.E2, -2)) THEN 0
       WHEN NVL(T.CODIGO_INDICE, 1) = 1 THEN R.VALOR_LIQUIDO END
 FROM KORVA_FIN.RECEBIMENTO_FATURA R JOIN KORVA_FIN.TITULO_RECEBER T
   ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER CROSS JOIN CFG C
 WHERE R.SEQUENCIAL_TITULO_RECEBER = :sequencial
   AND EXISTS (SELECT 1 FROM KORVA_FIN.MOVIMENTO_CONTRATO_CAMBIO M WHERE M.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)
 UNION ALL
 SELECT CASE WHEN NVL(T.CODIGO_INDICE, C.MN) <> C.MN THEN ROUND(M.VALOR * M.TAXA_CONVERSAO, 2) END,
  NULL, NULL, NULL, NULL,
  CASE WHEN NVL(T.CODIGO_INDICE, -1) IN (NVL(C.E1, -2), NVL(C.E2, -2)) THEN 0
       WHEN NVL(T.CODIGO_INDICE, 1) <> 1 THEN M.VALOR END
 FROM KORVA_FIN.MOVIMENTO_CONTRATO_CAMBIO M JOIN KORVA_FIN.TITULO_RECEBER T
   ON T.SEQUENCIAL_TITULO_RECEBER = M.SEQUENCIAL_TITULO_RECEBER CROSS JOIN CFG C
 WHERE M.SEQUENCIAL_TITULO_RECEBER = :sequencial
   AND EXISTS (SELECT 1 FROM KORVA_FIN.RECEBIMENTO_FATURA F WHERE F.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)
 UNION ALL
 SELECT CASE WHEN NVL(T.CODIGO_INDICE, -1) NOT IN (NVL(C.E1, -1), NVL(C.E2, -1)) THEN R.VALOR_LIQUIDO END,
  CASE WHEN T.CODIGO_INDICE = C.E1 THEN R.VALOR_LIQUIDO END,
  CASE WHEN T.CODIGO_INDICE = C.E2 THEN R.VALOR_LIQUIDO END, NULL, NULL,
  CASE WHEN NVL(T.CODIGO_INDICE, -1) IN (NVL(C.E1, -2), NVL(C.E2, -2)) THEN 0
       WHEN NVL(T.CODIGO_INDICE, 1) = 1 THEN R.VALOR_LIQUIDO
       ELSE R.VALOR_LIQUIDO / NULLIF(R.VALOR_COTACAO, 0) END
 FROM KORVA_FIN.RECEBIMENTO_FATURA R JOIN KORVA_FIN.TITULO_RECEBER T
   ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER CROSS JOIN CFG C
 WHERE R.SEQUENCIAL_TITULO_RECEBER = :sequencial
   AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.MOVIMENTO_CONTRATO_CAMBIO M WHERE M.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)
) L CROSS JOIN CFG C)SQL");

    DS_Resumo = new db::DataSource(Q_Resumo);
    // Set in the hook because the summary is closed and opened again for each title, and the hook
    // runs at each opening.
    Q_Resumo->afterOpen = [](db::Query& q) {
        for (const char* c : {"VALOR_LIQUIDO_N", "VALOR_LIQUIDO_E1", "VALOR_LIQUIDO_E2", "VALOR_LIQUIDO_DOLAR"})
            q.fieldByName(c).setDisplayFormat(",0.00");
    };

    // The rate of a new title: an invoiced title keeps the rate of its invoicing, any other takes its index's
    // value at the emission day; the quotation falls back to yesterday's when the day has none. The conversion
    // columns value what the exchange movements have not yet settled at that quotation.
    Q_Cotacao = nova("Q_Cotacao", R"SQL(SELECT /*PRG #4050*/
 NVL(MV.LIQUIDADO, 0) AS VALOR_LIQUIDADO_CONVERSAO,
 NVL(:VALOR_TOTAL, 0) - NVL(MV.LIQUIDADO, 0) AS VALOR_ABERTO_CONVERSAO,
 NVL(ROUND((NVL(:VALOR_TOTAL, 0) - NVL(MV.LIQUIDADO, 0)) * :COTACAO_HOJE, 2), 0) AS VALOR_LIQUIDADO,
 NVL(ROUND(:VALOR_LIQUIDO_E1 * :COTACAO_HOJE, 2), 0) AS VALOR_LIQE1_CONVERSAO,
 NVL(ROUND(:VALOR_LIQUIDO_E2 * :COTACAO_HOJE, 2), 0) AS VALOR_LIQE2_CONVERSAO,
 CASE WHEN :ORIGEM = 'F' AND T.VALOR_CAMBIO_FATURAMENTO IS NOT NULL THEN T.VALOR_CAMBIO_FATURAMENTO
      ELSE KORVA_FIN.VALOR_INDICE(:CODIGO_INDICE, TRUNC(:HOJE)) END AS VALOR_CAMBIO,
 CASE WHEN NVL(KORVA_FIN.VALOR_INDICE(:CODIGO_INDICE, TRUNC(:HOJE)), 0) = 0
      THEN KORVA_FIN.VALOR_INDICE(:CODIGO_INDICE, TRUNC(SYSDATE - 1))
      ELSE KORVA_FIN.VALOR_INDICE(:CODIGO_INDICE, TRUNC(:HOJE)) END AS COTACAO_HOJE
FROM (SELECT MAX(VALOR_CAMBIO_FATURAMENTO) AS VALOR_CAMBIO_FATURAMENTO FROM KORVA_FIN.TITULO_RECEBER
       WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL) T
 CROSS JOIN (SELECT SUM(M.VALOR) AS LIQUIDADO
   FROM KORVA_FIN.MOVIMENTO_CONTRATO_CAMBIO M
    LEFT JOIN KORVA_FIN.CONTRATO_CAMBIO CC ON CC.ID_CONTRATO_CAMBIO = M.ID_CONTRATO_CAMBIO
   WHERE M.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL
     AND EXISTS (SELECT 1 FROM KORVA_FIN.RECEBIMENTO_FATURA F
                  WHERE F.SEQUENCIAL_TITULO_RECEBER = M.SEQUENCIAL_TITULO_RECEBER)) MV)SQL");
    // Only ValorExit opens this query, for a title being inserted. With a total of 1000, 400
    // already settled by exchange movements and a quotation of 5, the open conversion is 600 and
    // VALOR_LIQUIDADO is 600 x 5 = 3000.00. Movements count only when the title also has an
    // invoice write-off; otherwise the settled part is 0. All the columns are amounts or rates, so
    // one loop formats them.
    Q_Cotacao->afterOpen = [](db::Query& q) {
        for (int i = 0; i < q.fieldCount(); ++i) q.field(i).setDisplayFormat(",0.00");
    };

    // The portfolio is an inner join on the current portfolio of the title, so a bordero whose
    // title has none gives no row and its tab is hidden. Account and product texts are null when
    // there is no agency or product, instead of a lone prefix. The factoring text is built without
    // such a test, which is why reabreAbas looks at CODIGO_FACTORING itself.
    Q_Bordero = nova("Q_Bordero", R"SQL(SELECT /*PRG #4050*/ BO.SEQUENCIAL_BORDERO, AG.ID_AGENCIA AS SEQUENCIAL_AGENCIA,
 BO.CODIGO_BANCO, BO.CODIGO_BANCO || ' ' || B.NOME AS NOME_BANCO, BO.CODIGO_EMPRESA_COLIGADA, BO.CODIGO_FACTORING,
 CA.ID_CARTEIRA || ' ' || CA.DESCRICAO AS CARTEIRA, BO.CODIGO_EMPRESA, BO.TAXA, BO.DATA, BO.CUSTO_REGISTRO,
 BO.CODIGO_REPRESENTANTE,
 (SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_BORDERO = BO.SEQUENCIAL_BORDERO) AS QTD_TITULOS,
 CASE WHEN AG.ID_AGENCIA IS NULL THEN NULL ELSE 'Agência: ' || AG.CODIGO_AGENCIA || ' ' || CC.NOME END AS CONTA_CORRENTE,
 CASE WHEN PF.ID_PRODUTO_FINANCEIRO IS NULL THEN NULL ELSE PF.ID_PRODUTO_FINANCEIRO || ' - ' || PF.DESCRICAO END
  AS PRODUTO_FINANCEIRO, 0 AS VALOR_TAXA_BANCO, NVL(BO.VALOR_BRUTO, 0) AS VALOR_BRUTO,
 NVL(BO.VALOR_JUROS, 0) AS VALOR_JUROS, NVL(BO.VALOR_TARIFA, 0) AS VALOR_TARIFA, NVL(BO.RECOMPRA, 0) AS RECOMPRA,
 NVL(BO.OUTRAS_TAXAS, 0) AS OUTRAS_TAXAS, NVL(BO.VALOR_LIQUIDO, 0) AS VALOR_LIQUIDO,
 BO.CODIGO_FACTORING || ' ' || F.RAZAO_SOCIAL AS FACTORING
FROM KORVA_FIN.BORDERO BO
 JOIN KORVA_FIN.CARTEIRA CA ON CA.ID_CARTEIRA = KORVA_FIN.CARTEIRA_ATUAL(:SEQUENCIAL_TITULO_RECEBER)
 LEFT JOIN KORVA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = BO.SEQUENCIAL_CONTA_CORRENTE
 LEFT JOIN KORVA_FIN.AGENCIA AG ON AG.ID_AGENCIA = CC.ID_AGENCIA
 LEFT JOIN KORVA_FIN.FACTORING F ON F.CODIGO_FACTORING = BO.CODIGO_FACTORING
 LEFT JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO = BO.CODIGO_BANCO
 LEFT JOIN KORVA_FIN.PRODUTO_FINANCEIRO PF ON PF.ID_PRODUTO_FINANCEIRO = BO.ID_PRODUTO_FINANCEIRO
WHERE BO.SEQUENCIAL_BORDERO = :SEQUENCIAL)SQL");

    // Finds the conversions in which the title took part on either side, as origin or as result.
    // They come in ascending key order, and PageControl1Change relies on that when it keeps the
    // last one read.
    Q_Conversao = nova("Q_Conversao",
                       "SELECT DISTINCT SEQUENCIAL_CONVERSAO FROM (\n"
                       " SELECT SEQUENCIAL_CONVERSAO FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_TITULO_ORIGEM = :p_sequencial_titulo_origem\n"
                       " UNION SELECT SEQUENCIAL_CONVERSAO FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :p_sequencial_titulo_origem)\n"
                       "ORDER BY SEQUENCIAL_CONVERSAO");
    // The conversions are not a parameter: they are read from KORVA.CLAUSULA_IN under key 50.
    // PageControl1Change empties and fills that list before opening this query, and opening it
    // without that step would show whatever the list held.
    Q_Origem = nova("Q_Origem",
                    "SELECT DISTINCT T.CODIGO_EMPRESA, I.SEQUENCIAL_TITULO_ORIGEM, X.DESCRICAO AS INDICE, E.CODIGO_ESPECIE,\n"
                    " T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR, X.MASCARA_MOEDA AS MASCARA\n"
                    "FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER I\n"
                    " JOIN KORVA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_ORIGEM\n"
                    " LEFT JOIN KORVA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
                    " LEFT JOIN KORVA_FIN.INDICE X ON X.CODIGO_INDICE = T.CODIGO_INDICE\n"
                    "WHERE I.SEQUENCIAL_CONVERSAO IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 50)\n"
                    "ORDER BY I.SEQUENCIAL_TITULO_ORIGEM");
    DS_Origem = new db::DataSource(Q_Origem);
    // Takes a single conversion, unlike the origins above: the caller passes the highest key found
    // for the title.
    Q_Destino = nova("Q_Destino",
                     "SELECT T.CODIGO_EMPRESA_LOCAL, T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_RECEBER, X.DESCRICAO AS INDICE,\n"
                     " T.CODIGO_ESPECIE, T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR, X.MASCARA_MOEDA AS MASCARA\n"
                     "FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER I\n"
                     " JOIN KORVA_FIN.V_TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_RECEBER\n"
                     " LEFT JOIN KORVA_FIN.INDICE X ON X.CODIGO_INDICE = T.CODIGO_INDICE\n"
                     "WHERE I.SEQUENCIAL_CONVERSAO = :sequencial_conversao ORDER BY T.SEQUENCIAL_TITULO_RECEBER");
    DS_Destino = new db::DataSource(Q_Destino);
    // Starts from the notice items that mention this title and returns all titles of those items,
    // so the user sees everything that was joined into one notice. Only items of type 'B' count,
    // as in the query of the slip.
    Q_OrigemSerasa = nova("Q_OrigemSerasa",
                          "SELECT T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_RECEBER, X.DESCRICAO AS INDICE, E.CODIGO_ESPECIE,\n"
                          " T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR\n"
                          "FROM KORVA_FIN.SERASA_PEFIN_ITEM_DOCUMENTO D\n"
                          " JOIN KORVA_FIN.SERASA_PEFIN_ITEM I ON I.ID_SERASA_PEFIN_ITEM = D.ID_SERASA_PEFIN_ITEM AND I.INDICADOR_TIPO_COMUNICADO = 'B'\n"
                          " JOIN KORVA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = D.SEQUENCIAL_TITULO_RECEBER\n"
                          " LEFT JOIN KORVA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
                          " LEFT JOIN KORVA_FIN.INDICE X ON X.CODIGO_INDICE = T.CODIGO_INDICE\n"
                          "WHERE D.ID_SERASA_PEFIN_ITEM IN (SELECT D2.ID_SERASA_PEFIN_ITEM FROM KORVA_FIN.SERASA_PEFIN_ITEM_DOCUMENTO D2\n"
                          "                                 WHERE D2.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL)\n"
                          "ORDER BY T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_RECEBER");
    // The notice's slip: the item's own title where it names one, else the title it lists.
    Q_BoletoSerasa = nova("Q_BoletoSerasa",
                          "SELECT T.CODIGO_EMPRESA, T.DATA_EMISSAO, T.DATA_VENCIMENTO, I.VALOR_BOLETO, T.ID_ESPECIE_COBRANCA,\n"
                          " I.ID_SERASA_PEFIN_ITEM, I.SEQUENCIAL_TITULO_GERADO, T.NUMERO_TITULO, T.NUMERO_TITULO_BANCO, I.DATA_BASE,\n"
                          " P.DATA_FECHAMENTO, P.USUARIO_FECHAMENTO, P.NUMERO_REMESSA\n"
                          "FROM KORVA_FIN.SERASA_PEFIN_ITEM I\n"
                          " JOIN KORVA_FIN.SERASA_PEFIN_ITEM_DOCUMENTO D ON D.ID_SERASA_PEFIN_ITEM = I.ID_SERASA_PEFIN_ITEM\n"
                          " LEFT JOIN KORVA_FIN.TITULO_RECEBER T\n"
                          "   ON T.SEQUENCIAL_TITULO_RECEBER = NVL(I.SEQUENCIAL_TITULO_RECEBER, D.SEQUENCIAL_TITULO_RECEBER)\n"
                          " LEFT JOIN KORVA_FIN.SERASA_PEFIN P ON P.ID_SERASA_PEFIN = I.ID_SERASA_PEFIN\n"
                          "WHERE D.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL AND I.INDICADOR_TIPO_COMUNICADO = 'B'");

    Q_Bordero->afterOpen = [](db::Query& q) {
        for (const char* c : {"TAXA", "CUSTO_REGISTRO", "VALOR_TAXA_BANCO", "VALOR_BRUTO", "VALOR_JUROS", "VALOR_TARIFA",
                              "RECOMPRA", "OUTRAS_TAXAS", "VALOR_LIQUIDO"})
            q.fieldByName(c).setDisplayFormat("##,###,##0.00");
    };
    // The amounts get the same two-decimal format that gradeComTotal uses for its footer sum.
    for (db::Query* q : {Q_Origem, Q_Destino, Q_OrigemSerasa})
        q->afterOpen = [](db::Query& t) { t.fieldByName("VALOR").setDisplayFormat(",0.00"); };
    Q_BoletoSerasa->afterOpen = [](db::Query& q) { q.fieldByName("VALOR_BOLETO").setDisplayFormat(",0.00"); };

    // The table has four generic text columns, which are renamed here to what the grid shows. The
    // insert and update statements below map the names back, so DIA goes to OBSERVACAO1 and VALOR
    // to OBSERVACAO4; the three texts have to agree.
    Q_Observacao = nova("Q_Observacao",
                        "SELECT /*PRG #4050*/ ID_TITULO_RECEBER_OBSERVACAO, SEQUENCIAL_TITULO_RECEBER, OBSERVACAO1 AS DIA,\n"
                        " OBSERVACAO2 AS N_NOTA, OBSERVACAO3 AS SERIE, OBSERVACAO4 AS VALOR\n"
                        "FROM KORVA_FIN.TITULO_RECEBER_OBSERVACAO WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL\n"
                        "ORDER BY ID_TITULO_RECEBER_OBSERVACAO");
    // Lines wait in memory so that they can be stored in the same transaction as the title, and
    // can stay as typed when that save fails.
    Q_Observacao->cachedUpdates = true;
    UPD_Observacao = new db::UpdateSql();
    UPD_Observacao->insertSQL.setText(
        "INSERT /*PRG #4050*/ INTO KORVA_FIN.TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO,\n"
        " SEQUENCIAL_TITULO_RECEBER, OBSERVACAO1, OBSERVACAO2, OBSERVACAO3, OBSERVACAO4)\n"
        "VALUES (:ID_TITULO_RECEBER_OBSERVACAO, :SEQUENCIAL_TITULO_RECEBER, :DIA, :N_NOTA, :SERIE, :VALOR)");
    UPD_Observacao->modifySQL.setText(
        "UPDATE /*PRG #4050*/ KORVA_FIN.TITULO_RECEBER_OBSERVACAO SET SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER,\n"
        " OBSERVACAO1 = :DIA, OBSERVACAO2 = :N_NOTA, OBSERVACAO3 = :SERIE, OBSERVACAO4 = :VALOR\n"
        " WHERE ID_TITULO_RECEBER_OBSERVACAO = :OLD_ID_TITULO_RECEBER_OBSERVACAO");
    UPD_Observacao->deleteSQL.setText(
        "DELETE /*PRG #4050*/ FROM KORVA_FIN.TITULO_RECEBER_OBSERVACAO\n"
        " WHERE ID_TITULO_RECEBER_OBSERVACAO = :OLD_ID_TITULO_RECEBER_OBSERVACAO");
    Q_Observacao->updateObject = UPD_Observacao;
    DS_Observacao = new db::DataSource(Q_Observacao);
    eventosObservacao();

    Q_Comissao = nova("Q_Comissao",
                      "SELECT A.*, R.RAZAO_SOCIAL FROM KORVA_FIN.V_TITULO_CONTA_CORRENTE_AGENTE A\n"
                      " LEFT JOIN KORVA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = A.CODIGO_REPRESENTANTE\n"
                      "WHERE A.SEQUENCIAL_TITULO_RECEBER = :CHAVE");
    DS_Comissao = new db::DataSource(Q_Comissao);
    Q_Comissao->afterOpen = [](db::Query& q) {
        for (const char* c : {"VALOR_BASE", "VALOR_COMISSAO"}) q.fieldByName(c).setDisplayFormat(",0.00");
    };
    // Titles that came out of the same conversion as this one, counted only when the write-off
    // type of the origin has GERAR_ESTORNO_COMISSAO equal to 2. The title itself is left out,
    // since a conversion can list it on both sides.
    Q_Comissao_Transferida = nova(
        "Q_Comissao_Transferida",
        "SELECT DISTINCT T.NUMERO_TITULO, T.SEQUENCIAL_TITULO_RECEBER FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER O\n"
        " JOIN KORVA_FIN.ITEM_CONVERSAO_RECEBER D ON D.SEQUENCIAL_CONVERSAO = O.SEQUENCIAL_CONVERSAO\n"
        " JOIN KORVA_FIN.V_TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = D.SEQUENCIAL_TITULO_RECEBER\n"
        " JOIN KORVA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = O.CODIGO_TIPO_BAIXA AND TB.GERAR_ESTORNO_COMISSAO = 2\n"
        "WHERE O.SEQUENCIAL_TITULO_ORIGEM = :p_sequencial_titulo_origem\n"
        "  AND T.SEQUENCIAL_TITULO_RECEBER <> :p_sequencial_titulo_origem ORDER BY T.SEQUENCIAL_TITULO_RECEBER");
    Q_HistCancelamentoBaixa = nova("Q_HistCancelamentoBaixa",
                                   "SELECT * FROM KORVA_FIN.V_CANCELAMENTO_TIT_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE");
    DS_HistCancelamentoBaixa = new db::DataSource(Q_HistCancelamentoBaixa);
    Q_HistCancelamentoBaixa->afterOpen = [](db::Query& q) { q.fieldByName("VALOR").setDisplayFormat(",0.00"); };
    // An origin of 'A' is shown as "Faturamento" and any other value, null included, as "Manual",
    // because DECODE falls to its last argument. The newest slip comes first.
    Q_Boletos = nova("Q_Boletos",
                     "SELECT /*PRG #4050*/ ID_TITULO_RECEBER_BOLETO,\n"
                     " DECODE(ORIGEM, 'A', 'Faturamento', 'Manual') AS DESCRICAO_ORIGEM, DATA_CRIACAO, USUARIO_CRIACAO,\n"
                     " VALOR_BOLETO, JUSTIFICATIVA FROM KORVA_FIN.TITULO_RECEBER_BOLETO\n"
                     "WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL ORDER BY DATA_CRIACAO DESC");
    DS_Boletos = new db::DataSource(Q_Boletos);
    // Finds the chart account whose number is the text of the expense code, in the title's company
    // or in a company that has it as a branch. CODIGO_OBJETO_CUSTO is filled only when the account
    // has exactly one cost object: with two or more it is null, because the query cannot choose
    // for the user, and POSSUI_OBJETO_CUSTO gives the count.
    Q_ContaContabil = nova("Q_ContaContabil", R"SQL(SELECT /*PRG #4050*/ E.CODIGO_EMPENHO, NVL(C.POSSUI_CENTRO_CUSTO, 0) AS POSSUI_CENTRO_CUSTO,
 (SELECT COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO O WHERE O.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) AS POSSUI_OBJETO_CUSTO,
 CASE WHEN (SELECT COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO O WHERE O.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) = 1
      THEN (SELECT MAX(O.CODIGO_OBJETO_CUSTO) FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO O WHERE O.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL)
 END AS CODIGO_OBJETO_CUSTO, C.CODIGO_CONTA_CONTABIL, C.CONTA,
 (SELECT MAX(OC.DESCRICAO) FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO O, KORVA_GER.OBJETO_CUSTO OC
   WHERE O.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL AND OC.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO) AS DESCRICAO_OBJETO_CUSTO
FROM KORVA_GER.EMPENHO E
 JOIN KORVA_FIS.CONTA_CONTABIL C ON C.CONTA = TO_CHAR(E.CODIGO_EMPENHO)
  AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))
WHERE E.CODIGO_EMPENHO = :CONTA)SQL");
    Q_ParametrosFin = nova("Q_ParametrosFin", "SELECT * FROM KORVA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA");
    // The collection user is joined on the connected database user, so USUARIO is null when that
    // user is not registered for the company. b_exclui_comentarioClick uses this as its test for
    // deleting comments of others.
    QParametroVenda = nova("QParametroVenda",
                           "SELECT P.BO_PERMITE_USUARIO_EXCLUIR, P.BO_PERMITE_OUTROS_EXCLUIR, U.USUARIO\n"
                           "FROM KORVA_VEN.PARAMETROS P\n"
                           " LEFT JOIN KORVA_VEN.PARAMETROS_USUARIO_COBRANCA U ON U.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND U.USUARIO = USER\n"
                           "WHERE P.CODIGO_EMPRESA = :EMPRESA");
}

// An empty title query gives a null key, which matches no row: the two grids are then emptied
// instead of keeping the rows of the title before.
void TF_Titulo_Receber_Novo_Detalhe::reabreComissoes() {
    if (!titulo().active()) return;
    for (db::Query* q : {Q_Comissao, Q_HistCancelamentoBaixa}) {
        q->close();
        q->paramByName("CHAVE").setValue(titulo().isEmpty() ? QVariant() : titulo().fieldByName("CHAVE").value());
        q->open();
    }
}

// Reloads what depends on the title. Bordero, observations and slips are read here even if their
// tabs are not opened, while comments, conversions, notices and transferred commission wait for
// PageControl1Change.
void TF_Titulo_Receber_Novo_Detalhe::reabreAbas() {
    const QVariant chave = titulo().fieldByName("CHAVE").value();
    // Q_ConfigKorva has to be open before the summary below, which takes the two receipt
    // currencies found by it as parameters. Q_Baixa is read here too, because FormShow locks the
    // currency once there is a receipt.
    for (db::Query* q : {Q_Baixa, Q_ConfigKorva}) {
        q->close();
        q->paramByName("sequencial").setValue(chave);
        q->open();
    }
    Q_Resumo->close();
    Q_Resumo->paramByName("sequencial").setValue(chave);
    Q_Resumo->paramByName("moeda_internacional1").setValue(Q_ConfigKorva->fieldByName("MOEDA_INTERNACIONAL1").value());
    Q_Resumo->paramByName("moeda_internacional2").setValue(Q_ConfigKorva->fieldByName("MOEDA_INTERNACIONAL2").value());
    Q_Resumo->open();
    Q_Bordero->close();
    Q_Bordero->paramByName("SEQUENCIAL").setValue(titulo().fieldByName("SEQUENCIAL_BORDERO").value());
    Q_Bordero->paramByName("SEQUENCIAL_TITULO_RECEBER").setValue(chave);
    Q_Bordero->open();
    // A title that went into no bordero has nothing to show there, so the tab disappears instead
    // of standing empty.
    TabNegociacao->setTabVisible(!Q_Bordero->isEmpty());
    // With no allied company the bordero shows whom it went to: the bank, else the factoring company.
    rbFactoring->setChecked(false);
    rbBanco->setChecked(false);
    if (!Q_Bordero->isEmpty() && Q_Bordero->fieldByName("CODIGO_EMPRESA_COLIGADA").isNull()) {
        // The bank wins when both codes are filled. With neither, both buttons stay unchecked.
        if (!Q_Bordero->fieldByName("CODIGO_BANCO").isNull()) rbBanco->setChecked(true);
        else if (!Q_Bordero->fieldByName("CODIGO_FACTORING").isNull()) rbFactoring->setChecked(true);
    }
    if (!Q_Indices->active()) Q_Indices->open();
    // No parameter is set here: the query's beforeOpen hook takes the key from the title.
    Q_Instrucao->close();
    Q_Instrucao->open();
    Q_Observacao->close();
    Q_Observacao->paramByName("SEQUENCIAL").setValue(chave);
    Q_Observacao->open();
    TabObservacoes->setTabVisible(ValorConfiguracao("codigo_cooperativa").toDouble() > 0);
    Q_Boletos->close();
    Q_Boletos->paramByName("SEQUENCIAL").setValue(chave);
    Q_Boletos->open();
}

// --- Show --------------------------------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::FormShow() {
    // Brings the window to the state of the title just opened. The order is deliberate: the
    // parameters and queries are loaded first, then the general locks are applied, then the
    // exceptions that depend on settings, receipts or approval, and the read-only lock comes last
    // because it must prevail over all of them.
    db::Query& q = titulo();
    // The window is not visible yet while this runs, and AtualizaBotaoAprovacao does nothing for
    // an invisible window unless this flag is up. The small struct lowers it on the way out, also
    // when an exception leaves the method.
    mostrando_ = true;
    struct Fim {
        bool& m;
        ~Fim() { m = false; }
    } fim{mostrando_};
    AtualizaSituacaoCobranca();
    PesquisarConta = false;
    mora = multa = 0;
    // Read once per show and used by the account, expense and lookup methods until the next show.
    plano_contas_unificado = ValorConfiguracao("PLANO_CONTAS_UNIFICADO").toInt();
    nUtilizaEmpresaLocal = ValorConfiguracao("UTILIZA_EMPRESA_LOCAL").toInt();
    lblEmpenho->setCaption(plano_contas_unificado == 1 ? "Conta Contábil" : "Empenho");
    Q_ParametrosFin->close();
    Q_ParametrosFin->paramByName("EMPRESA").setValue(q.fieldByName("CODIGO_EMPRESA").value());
    Q_ParametrosFin->open();
    // A company without a parameter row counts as having a collection species, so the caption
    // stays "Emissão".
    const bool semEspecieCobranca = !Q_ParametrosFin->isEmpty() &&
                                    Q_ParametrosFin->fieldByName("CODIGO_ESPECIE_COBRANCA").asFloat() == 0;
    lblEmissao->setCaption(semEspecieCobranca ? "Movimento" : "Emissão");
    mostraDocumentoOrigem(q.active() && !q.isEmpty() ? q.fieldByName("ORIGEM").asString() : QString());
    // While a slip is being printed from the list the window is prepared without the inherited
    // show, and further down without moving the focus.
    if (!ImpressaoBoletoPelaTelaTituloReceber) TF_DetailGrid2::FormShow();
    // Left out for a new title, which has no expense code to check yet. Note that the call puts
    // the title into edit state, as it may write the cost object.
    if (q.state() != db::DataSetState::Insert && plano_contas_unificado == 1)
        verifica_conta_contabil(q.fieldByName("CODIGO_EMPENHO").value());
    // Zero has to be tested on its own, because nulo() takes only empty or blank values as
    // missing.
    pnlCorrespondente->setVisible(!nulo(q.fieldByName("SEQ_CONTA_CORRESPONDENTE").value()) &&
                                  q.fieldByName("SEQ_CONTA_CORRESPONDENTE").asFloat() != 0);
    reabreAbas();
    const QVariant cgc = escalar("SELECT CGC FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C",
                                 {{"C", q.fieldByName("CODIGO_CLIENTE").value()}});
    lblCNPJ->setCaption(cgc.isValid() ? cgc.toString() : QString());
    PageControl1->setActivePage(TabDocumento);
    // Here a refused account must not stop the window from opening. ValidaContaCorrente has
    // already shown its message and cleared the account, so the abort ends here and the user
    // corrects the field in the open window.
    if (!q.fieldByName("SEQUENCIAL_CONTA_CORRENTE").isNull() && editando()) {
        try {
            ValidaContaCorrente();
        } catch (const ui::Abort&) {
        }
    }
    // Taking the current bank as the old one makes the BancoExit below see no change. It then only
    // refreshes the name of the bank and leaves the stored account alone.
    BancoEnter();
    if (editando()) BancoExit();
    EmpresaExit();
    TabLucrosPerdas->setTabVisible(ValorConfiguracao("controla_lucro_perda").toInt() == 1);
    // A title whose discount was set by an instruction cannot have it typed here any more. This
    // comes before AjustaDataDesconto, which checks whether the discount box is enabled.
    HabilitaDesconto(!ExisteInstrucaoCampo("T"));
    AjustaDataDesconto();
    TravaCampos();
    // Placed after TravaCampos to override it: for an own title collected by species type 'CO' the
    // bank comes from the species and is locked, unless the title already has a correspondent
    // bank.
    if (q.fieldByName("ORIGEM").asString() == "D" && !q.fieldByName("ID_ESPECIE_COBRANCA").isNull()) {
        const QString tipo = escalar("SELECT TIPO FROM KORVA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :E",
                                     {{"E", q.fieldByName("ID_ESPECIE_COBRANCA").value()}})
                                 .toString();
        trava(DBE_Banco, b_banco, !(tipo == "CO" && nulo(q.fieldByName("BANCO_CORRESPONDENTE").value())));
    }
    // Both flags tell FormClose what to refresh in the list, so they start clean for each title
    // shown.
    gerou_parcela = 0;
    gerou_abatimento_integral = 0;
    // Under this invoicing method the number is opened again for titles that carry an imported
    // record number, or for invoiced titles with an integration date, even though the invoiced
    // lock has just closed it.
    if (ValorConfiguracao("CALCULO_FATURAMENTO").toString() == "METODO_C" &&
        (!q.fieldByName("NUMERO_RECNO_DATAFLEX").isNull() ||
         (!q.fieldByName("DATA_INTEGRACAO").isNull() && q.fieldByName("ORIGEM").asString() == "F")))
        trava(DBE_NumeroTitulo, nullptr, true);
    // Only "Diversos" depends on the setting here; for other origins the issuer field stays as the
    // earlier steps left it.
    if (MovrenDBRadioGroup1->itemIndex() == 0)
        trava(DBE_Emitente, b_emitente, ValorConfiguracao("UTILIZA_EMITENTE_TITULO").toInt() != 0);
    const bool mostraConta = ValorConfiguracao("conta_corrente_titulo_receber").toInt() == 1;
    for (QWidget* w : {(QWidget*)DBE_NumeroConta, (QWidget*)b_conta, (QWidget*)DBT_NomeConta, (QWidget*)lblContaCorrente})
        w->setVisible(mostraConta);
    const QVariant nacional = ValorConfiguracao("MOEDA_NACIONAL");
    const QVariant indice = q.fieldByName("CODIGO_INDICE").value();
    // The day's quotation makes sense only for a title in another currency than the national one.
    // A title without an index counts as national.
    pnlCotacaoDia->setVisible(!nulo(indice) && indice.toDouble() != nacional.toDouble());
    // Once there is a receipt the currency may no longer change. The test on the button makes this
    // a further restriction only: a currency locked earlier is not opened by an empty receipt
    // list.
    if (b_moeda->isEnabled()) trava(DBE_Moeda, b_moeda, Q_Baixa->isEmpty());
    // Needs Q_ConfigKorva open, which reabreAbas took care of above.
    layoutResumo();
    EmpresaExit();
    // The customer of a title already used in the reimbursement of an advance is fixed. Set to
    // read-only and not disabled, so its text can still be selected.
    if (q.state() != db::DataSetState::Insert &&
        escalar("SELECT COUNT(*) FROM KORVA_FIN.ADIANTAMENTO_RESARCIMENTO WHERE SEQUENCIAL_TITULO_RECEBER = :S",
                {{"S", q.fieldByName("CHAVE").value()}})
                .toInt() > 0) {
        DBE_Cliente->setReadOnly(true);
        b_cliente->setEnabled(false);
    }
    // Taken after ValidaContaCorrente and BancoExit have had their chance to change the row. Later
    // validations compare with these two values and skip an account that did not change.
    old_banco = q.fieldByName("CODIGO_BANCO").asFloat();
    old_conta = q.fieldByName("SEQUENCIAL_CONTA_CORRENTE").asFloat();
    // Origin choices: a new title offers "Diversos" and "Previsões" only; a saved title's origin stays.
    const int itens = int(MovrenDBRadioGroup1->items().size());
    // A new title that comes from invoicing offers no choice at all, and neither does a saved one.
    // Otherwise only indexes 0 and 1 can be picked, which is why the order of the radio items is
    // fixed.
    const bool novoLivre = q.state() == db::DataSetState::Insert && q.fieldByName("ORIGEM").asString() != "F";
    for (int i = 0; i < itens; ++i) MovrenDBRadioGroup1->setItemEnabled(i, novoLivre && i < 2);
    HabilitaEmpresaLocal(!ExisteInstrucaoCampo("L"));
    if (!ImpressaoBoletoPelaTelaTituloReceber) FocaPrimeiroCampoEditavel();
    const bool estrangeira = !nulo(indice) && indice.toDouble() != nacional.toDouble();
    lblCifraValor->setVisible(estrangeira);
    // A new follow-up dialog is made at each show, and the list remembers it so that the
    // destructor can delete it. The comment handlers work with the latest one.
    acompanhamentoAtual_ = new TF_Acompanhamento_Titulo_Receber(this);
    acompanhamentos_ << acompanhamentoAtual_;
    // A title linked to a SEQUENCIAL_ROMANEIO keeps its origin, customer and both companies. It
    // comes after the general locks, which may have opened those fields.
    if (q.fieldByName("SEQUENCIAL_ROMANEIO").asFloat() != 0) {
        MovrenDBRadioGroup1->setEnabled(false);
        trava(DBE_Cliente, b_cliente, false);
        trava(DBE_Local, b_local, false);
        trava(DBE_Empresa, b_empresa, false);
    }
    // Decides alone whether the issue date can be typed, overriding what TravaCampos did with it.
    AjustaCampoEmissao();
    AtualizaBotaoAprovacao();
    // A manual title of origin 'D' that left state 'P' gets the same lock as an invoiced one,
    // whatever the steps above had opened. The limit on the slip buttons of an authorised title is
    // applied only in the other case.
    const QString estado = q.fieldByName("SITUACAO_APROVACAO").asString();
    if (q.fieldByName("MANUAL").asInteger() == 1 && q.fieldByName("ORIGEM").asString() == "D" && estado != "P")
        LiberaEdicaoTitulo(false);
    else
        RestringeBoletoAutorizado();
    pnlComissaoTransferida->setVisible(false);
    // Has to be the last step, because the ones before it enable single fields and buttons.
    if (somenteLeitura_) travaConsulta();
}

// Disables the whole window and gives back only the way out. PageControl1Change calls it again at
// its end, since changing tabs switches some buttons on.
void TF_Titulo_Receber_Novo_Detalhe::travaConsulta() {
    HabilitaControles(this, false);
    MovrenDBRadioGroup1->setEnabled(false);
    B_Sair->setEnabled(true);
}

void TF_Titulo_Receber_Novo_Detalhe::layoutResumo() {
    const QVariant indice = titulo().fieldByName("CODIGO_INDICE").value();
    // An absent or closed configuration query gives invalid currencies, which nulo() below reads
    // as no foreign receipt.
    const QVariant r1 = Q_ConfigKorva->active() && !Q_ConfigKorva->isEmpty()
                            ? Q_ConfigKorva->fieldByName("MOEDA_INTERNACIONAL1").value() : QVariant();
    const QVariant r2 = Q_ConfigKorva->active() && !Q_ConfigKorva->isEmpty()
                            ? Q_ConfigKorva->fieldByName("MOEDA_INTERNACIONAL2").value() : QVariant();
    // The symbols of the configuration's currencies and of the two receipt currencies, in one row.
    db::Query simbolos;
    // Each symbol is a scalar subquery, so a currency that is not set gives a null symbol and does
    // not lose the row.
    simbolos.setSql(
        "SELECT (SELECT CIFRA FROM KORVA_FIN.INDICE WHERE CODIGO_INDICE = C.MOEDA_NACIONAL) AS NACIONAL,\n"
        " C.MOEDA_NACIONAL,\n"
        " (SELECT CIFRA FROM KORVA_FIN.INDICE WHERE CODIGO_INDICE = C.MOEDA_ESTRANGEIRA1) AS ESTRANGEIRA1,\n"
        " (SELECT CIFRA FROM KORVA_FIN.INDICE WHERE CODIGO_INDICE = C.MOEDA_ESTRANGEIRA2) AS ESTRANGEIRA2,\n"
        " NVL(C.CONTA_MOEDA_INTERNACIONAL, 0) AS CONTA_MOEDA_INTERNACIONAL,\n"
        " (SELECT CIFRA FROM KORVA_FIN.INDICE WHERE CODIGO_INDICE = :R1) AS INTERNACIONAL1,\n"
        " (SELECT CIFRA FROM KORVA_FIN.INDICE WHERE CODIGO_INDICE = :R2) AS INTERNACIONAL2\n"
        "FROM KORVA.CONFIG_KORVA C WHERE ROWNUM = 1");
    simbolos.paramByName("R1").setValue(r1);
    simbolos.paramByName("R2").setValue(r2);
    simbolos.open();
    lblMoedaEstrangeira->setCaption(titulo().active() && !titulo().isEmpty() ? titulo().fieldByName("CIFRA").asString()
                                                                            : QString());
    bool mostra1 = false, mostra2 = false;
    QString cifra1, cifra2;
    // Panel heights are in pixels and grow with the number of rows shown: 74 is the one without
    // any foreign row.
    int altura = 74;
    if (!simbolos.isEmpty()) {
        lblMoedaNacional->setCaption("Moeda Nacional (" + simbolos.fieldByName("NACIONAL").asString() + ") ");
        const QVariant nacional = simbolos.fieldByName("MOEDA_NACIONAL").value();
        ExibePaineisMoeda(!nulo(indice) && indice.toDouble() != nacional.toDouble());
        const QString e1 = simbolos.fieldByName("ESTRANGEIRA1").asString().trimmed();
        const int conta = simbolos.fieldByName("CONTA_MOEDA_INTERNACIONAL").asInteger();
        const bool tem1 = !nulo(r1), tem2 = !nulo(r2);
        // Three cases. Nothing foreign configured or received: only the national row. No foreign
        // receipt and the setting other than 1: both configured currencies are shown, even at
        // zero. Otherwise the rows follow the currencies actually received. With the setting at 1
        // and no foreign receipt, the last case shows no row.
        if (e1.isEmpty() && conta == 0 && !tem1 && !tem2) {
            altura = 74;
        } else if (conta != 1 && !tem1 && !tem2) {
            mostra1 = mostra2 = true;
            cifra1 = e1;
            cifra2 = simbolos.fieldByName("ESTRANGEIRA2").asString().trimmed();
            altura = 93;
        } else {
            // Each row shows the currency it was received in; "Em Aberto" follows the rows on show.
            mostra1 = tem1;
            mostra2 = tem2;
            cifra1 = simbolos.fieldByName("INTERNACIONAL1").asString().trimmed();
            cifra2 = simbolos.fieldByName("INTERNACIONAL2").asString().trimmed();
            // Two rows need 104 pixels, one needs 87 and none 80, so a title received in a single
            // foreign currency gets 87.
            altura = mostra1 && mostra2 ? 104 : (mostra1 || mostra2) ? 87 : 80;
        }
    } else {
        // Without a configuration row there is no national currency to compare with, so the
        // foreign panels stay hidden.
        ExibePaineisMoeda(false);
    }
    lblLiquidadoE1->setVisible(mostra1);
    lblLiquidadoE2->setVisible(mostra2);
    DBT_LiquidadoE1->setVisible(mostra1);
    DBT_LiquidadoE2->setVisible(mostra2);
    lblLiquidadoE1->setCaption(mostra1 ? "Liquidado (" + cifra1 + ") " : QString("Liquidado"));
    lblLiquidadoE2->setCaption(mostra2 ? "Liquidado (" + cifra2 + ") " : QString("Liquidado"));
    pnlMoedaNacional->setFixedHeight(altura);
}

// The national panel gives up width, from 608 to 409 pixels, to make room for the quotation and
// foreign panels beside it.
void TF_Titulo_Receber_Novo_Detalhe::ExibePaineisMoeda(bool exibe) {
    pnlMoedaEstrangeira->setVisible(exibe);
    pnlCotacao->setVisible(exibe);
    pnlMoedaNacional->setFixedWidth(exibe ? 409 : 608);
}

// --- Locks ---------------------------------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::TravaCampos() {
    // Chooses the locks by state and origin. A new title is open, an invoiced or monthly fee title
    // is closed, a forecast is open except for its customer, and any other depends on a permission
    // of the user.
    db::Query& q = titulo();
    const QString origem = q.fieldByName("ORIGEM").asString();
    // With data replication in use the company of a saved title is fixed. This runs before the
    // branches because the later ones for a saved title do not touch the company.
    if (q.state() != db::DataSetState::Insert)
        trava(DBE_Empresa, b_empresa, ValorConfiguracao("utiliza_replicacao_dados").toInt() != 1);
    if (q.state() == db::DataSetState::Insert) {
        LiberaEdicaoTitulo(true);
        return;
    }
    if (origem == "F" || origem == "M") {
        LiberaEdicaoTitulo(false);
        return;
    }
    // The fields that open and close together for a saved title. Bank, fine, discount and local
    // company are not among them and are settled by other steps.
    const auto bloco = [&](bool libera) {
        for (const auto& [c, b] : std::initializer_list<std::pair<QWidget*, ui::SpeedButton*>>{
                 {DBE_NumeroTitulo, nullptr}, {DBE_Agente, b_agente}, {DBE_Empenho, b_empenho},
                 {DBE_ObjetoCusto, b_objeto_custo}, {DBE_Moeda, b_moeda}, {DBE_Valor, nullptr},
                 {DBE_MoraDiaria, nullptr}, {DBE_EspecieCobranca, b_especie_cobranca},
                 {MovrenDBDateTimeEdit1, nullptr}, {MovrenDBDateTimeEdit3, nullptr}, {MovrenDBDateTimeEdit2, nullptr}})
            trava(c, b, libera);
    };
    if (origem == "P") {
        bloco(true);
        trava(DBE_Especie, b_especie, true);
        trava(DBE_Cliente, b_cliente, false);
        return;
    }
    // The permission is read from the employee record of the connected database user. A user
    // without such a record gives an empty text, which is not "1", so the fields are locked.
    const QString alterar = escalar("SELECT alterar_titulo FROM KORVA_RH.FUNCIONARIO WHERE username = USER").toString();
    bloco(alterar == "1");
    trava(DBE_Cliente, b_cliente, alterar == "1");
    if (alterar == "1") trava(DBE_Especie, b_especie, true);
}

// Opens the typing fields, or applies the strict lock of titles that came from invoicing. Opening
// does not undo each line of the lock: the issuer, account and local company, for instance, are
// handled elsewhere.
void TF_Titulo_Receber_Novo_Detalhe::LiberaEdicaoTitulo(bool libera) {
    db::Query& q = titulo();
    if (libera) {
        for (const auto& [c, b] : std::initializer_list<std::pair<QWidget*, ui::SpeedButton*>>{
                 {DBE_Especie, b_especie}, {DBE_NumeroTitulo, nullptr}, {DBE_Cliente, b_cliente},
                 {DBE_Agente, b_agente}, {DBE_Empenho, b_empenho}, {DBE_ObjetoCusto, b_objeto_custo},
                 {DBE_EspecieCobranca, b_especie_cobranca}, {DBE_Banco, b_banco}, {DBE_Multa, nullptr},
                 {DBE_MoraDiaria, nullptr}, {DBE_Desconto, nullptr}, {DBE_Empresa, b_empresa}, {DBE_Valor, nullptr},
                 {DBE_Moeda, b_moeda}, {MovrenDBDateTimeEdit1, nullptr}, {MovrenDBDateTimeEdit3, nullptr},
                 {MovrenDBDateTimeEdit2, nullptr}})
            trava(c, b, true);
        return;
    }
    // The invoiced lock, which is also the lock of a manual title out of preparation.
    const QString origem = q.fieldByName("ORIGEM").asString();
    // Own titles of a company that does not require approval of manual titles may still change the
    // expense and the cost object. An empty parameter query counts as no exception.
    const bool manualSemAprovacao = origem == "D" && !Q_ParametrosFin->isEmpty() &&
                                    Q_ParametrosFin->fieldByName("OBRIG_APROV_RECEBER_MANUAIS").asInteger() == 0;
    trava(DBE_NumeroTitulo, nullptr, false);
    trava(DBE_Agente, b_agente, false);
    trava(DBE_Cliente, b_cliente, false);
    trava(DBE_Empenho, b_empenho, manualSemAprovacao);
    trava(DBE_ObjetoCusto, b_objeto_custo, manualSemAprovacao);
    // The bank stays free even under the lock. FormShow may close it again for species of type
    // 'CO'.
    trava(DBE_Banco, b_banco, true);
    DBE_Moeda->setEnabled(false);
    b_moeda->setEnabled(false);
    for (QWidget* d : {(QWidget*)MovrenDBDateTimeEdit1, (QWidget*)MovrenDBDateTimeEdit3, (QWidget*)MovrenDBDateTimeEdit2})
        HabilitaCampo(d, false);
    // The value of a locked title can be typed only while vendas::faturamentoNotaSaidaExiste()
    // says yes.
    trava(DBE_Valor, nullptr, vendas::faturamentoNotaSaidaExiste());
    // For companies whose parameter is 0, daily interest and collection species are locked as
    // well; for other companies both stay as they were. Inside, an invoiced title that was
    // integrated and has an imported record number gets customer, agent, species and interest
    // opened again, so this block must come after the general lock above.
    if (!Q_ParametrosFin->isEmpty() && Q_ParametrosFin->fieldByName("CODIGO_ESPECIE_COBRANCA").asFloat() == 0) {
        trava(DBE_MoraDiaria, nullptr, false);
        trava(DBE_EspecieCobranca, b_especie_cobranca, false);
        if (origem == "F" && !q.fieldByName("DATA_INTEGRACAO").isNull() && !q.fieldByName("NUMERO_RECNO_DATAFLEX").isNull()) {
            trava(DBE_Cliente, b_cliente, true);
            trava(DBE_Agente, b_agente, true);
            trava(DBE_EspecieCobranca, b_especie_cobranca, true);
            trava(DBE_MoraDiaria, nullptr, true);
        }
    }
}

void TF_Titulo_Receber_Novo_Detalhe::DesabilitaEdicao() {
    // Walks the components by class name, so only the classes listed are disabled; a control of
    // another class keeps its state. The data edits are then greyed in a separate pass.
    for (QObject* c : componentList()) {
        const QString cls = ui::className(c);
        if (cls == "TDBEdit" || cls == "TDBCheckBox" || cls == "TSpeedButton" || cls == "TEdit" || cls == "TComboBox" ||
            cls == "TDBComboBox" || cls == "TDBMemo")
            if (auto* w = qobject_cast<QWidget*>(c)) w->setEnabled(false);
    }
    for (ui::DBEdit* e : findChildren<ui::DBEdit*>()) ui::setColor(e, ui::stringToColor("clBtnFace"));
}

// Tells whether an instruction of the title changes a given field, by the letter in
// CAMPO_MODIFICACAO. The callers ask for "T", which locks the discount, and "L", which locks the
// local company: once an instruction governs a field, the header no longer does. The count comes
// from the table, so an instruction not yet applied is not seen.
bool TF_Titulo_Receber_Novo_Detalhe::ExisteInstrucaoCampo(const QString& campo) {
    if (!titulo().active() || titulo().isEmpty()) return false;
    return escalar("SELECT COUNT(*) FROM KORVA_FIN.INSTRUCAO_TITULO IT, KORVA_FIN.INSTRUCAO_COBRANCA IC\n"
                   " WHERE IT.SEQUENCIAL_TITULO_RECEBER = :S AND IC.ID_INSTRUCAO_COBRANCA = IT.CODIGO_INSTRUCAO_COBRANCA\n"
                   "   AND IC.CAMPO_MODIFICACAO = :C",
                   {{"S", titulo().fieldByName("CHAVE").value()}, {"C", campo.toUpper()}})
               .toInt() > 0;
}

// Locks the discount and its date as a pair. The date has a further read-only lock of its own in
// AjustaDataDesconto.
void TF_Titulo_Receber_Novo_Detalhe::HabilitaDesconto(bool habilita) {
    for (QWidget* w : {(QWidget*)DBE_Desconto, (QWidget*)DBE_DataDesconto}) {
        w->setEnabled(habilita);
        ui::setColor(w, ui::stringToColor(habilita ? "clWindow" : "clMenu"));
    }
}

void TF_Titulo_Receber_Novo_Detalhe::HabilitaEmpresaLocal(bool habilita) {
    DBE_Local->setEnabled(habilita);
    b_local->setEnabled(habilita);
    ui::setColor(DBE_Local, ui::stringToColor(habilita ? "clWindow" : "clBtnFace"));
}

// Keeps the date tied to the discount. A discount of 2 leaves the date as it is; a discount of 0
// clears the date and locks it.
void TF_Titulo_Receber_Novo_Detalhe::AjustaDataDesconto() {
    const db::Field& d = titulo().fieldByName("DESCONTO");
    if (DBE_Desconto->isEnabled() && !d.isNull() && d.asFloat() != 0) return;
    // The date is erased only when the user controls the discount. If an instruction locked the
    // discount, the stored date is kept and merely cannot be typed.
    if (DBE_Desconto->isEnabled() && editando()) titulo().fieldByName("DATA_DESCONTO").clear();
    DBE_DataDesconto->setReadOnly(true);
    ui::setColor(DBE_DataDesconto, ui::stringToColor("clMenu"));
}

// The issue date can be typed only in a new title of origin 'D', and only if the accounting
// parameter allows a number of days above zero. A missing parameter gives 0 and keeps the date
// locked.
void TF_Titulo_Receber_Novo_Detalhe::AjustaCampoEmissao() {
    const bool janela = titulo().state() == db::DataSetState::Insert &&
                        titulo().fieldByName("ORIGEM").asString().startsWith('D') &&
                        escalar("SELECT VALOR_N FROM KORVA_FIS.PARAMETRO_CONTABIL WHERE NOME = 'p$dias_emissao_titulo_avulso'")
                                .toDouble() > 0;
    HabilitaCampo(MovrenDBDateTimeEdit1, janela);
}

// Button and panel appear only for a manual title of origin "Diversos" in a company that requires
// approval. The caption set here is read again by B_EnviarAprovacaoClick to choose the action.
void TF_Titulo_Receber_Novo_Detalhe::AtualizaBotaoAprovacao() {
    // While FormShow is running the window is still invisible, and the second flag lets the call
    // through.
    if (!isVisible() && !mostrando_) return;
    db::Query& q = titulo();
    const bool mostra = !Q_ParametrosFin->isEmpty() &&
                        Q_ParametrosFin->fieldByName("OBRIG_APROV_RECEBER_MANUAIS").asInteger() == 1 &&
                        q.fieldByName("MANUAL").asInteger() == 1 && MovrenDBRadioGroup1->itemIndex() == 0;
    B_EnviarAprovacao->setVisible(mostra);
    pnlAprovacao->setVisible(mostra);
    if (!mostra) return;
    CorSituacaoAprovacao();
    if (q.fieldByName("SITUACAO_APROVACAO").asString() == "P") {
        B_EnviarAprovacao->setCaption("Enviar Aprovação");
        B_EnviarAprovacao->setHint("Enviar Título para Aprovação");
    } else {
        B_EnviarAprovacao->setCaption("Retornar Edição");
        B_EnviarAprovacao->setHint("Retornar Enviar Título Edição");
    }
}

// Yellow is waiting ('N'), green approved ('A'), red refused ('R'), and anything else, such as
// 'P', is blue. The caption beside the user is reset to "Aprovação" first, so that "Reprovação"
// does not remain from a title seen before.
void TF_Titulo_Receber_Novo_Detalhe::CorSituacaoAprovacao() {
    const QString s = titulo().fieldByName("SITUACAO_APROVACAO").asString();
    lblAprovacao->setCaption("Aprovação");
    if (s == "N") {
        ui::setColor(pnlAprovacao, Qt::yellow);
        ui::setFontColor(DBT_SituacaoAprovacao, Qt::black);
    } else if (s == "A") {
        ui::setColor(pnlAprovacao, QColor(0, 158, 15));
        ui::setFontColor(DBT_SituacaoAprovacao, Qt::white);
    } else if (s == "R") {
        ui::setColor(pnlAprovacao, Qt::red);
        ui::setFontColor(DBT_SituacaoAprovacao, Qt::white);
        lblAprovacao->setCaption("Reprovação");
    } else {
        ui::setColor(pnlAprovacao, QColor(43, 120, 228));
        ui::setFontColor(DBT_SituacaoAprovacao, Qt::white);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::FocaPrimeiroCampoEditavel() {
    for (QWidget* w : {(QWidget*)DBE_Local, (QWidget*)DBE_Empresa, (QWidget*)DBE_Especie, (QWidget*)DBE_NumeroTitulo,
                       (QWidget*)DBE_Cliente, (QWidget*)DBE_Emitente, (QWidget*)DBE_Agente, (QWidget*)DBE_Empenho,
                       (QWidget*)DBE_ObjetoCusto, (QWidget*)DBE_EspecieCobranca, (QWidget*)DBE_Banco,
                       (QWidget*)DBE_NumeroConta, (QWidget*)DBE_BancoCorrespondente, (QWidget*)DBE_ContaCorrespondente,
                       (QWidget*)DBE_Moeda, (QWidget*)DBE_Valor, (QWidget*)DBE_Multa, (QWidget*)DBE_MoraDiaria}) {
        // The cast gives null for a control that is not a line edit; such a control is judged by
        // visibility and enabled state alone.
        auto* e = qobject_cast<QLineEdit*>(w);
        if (w->isVisible() && w->isEnabled() && (!e || !e->isReadOnly())) {
            w->setFocus();
            return;
        }
    }
}

// Once the title has a supplier authorisation code its slip can be viewed and sent but no longer
// updated, complemented or replaced. Called after each place that may have enabled those buttons.
void TF_Titulo_Receber_Novo_Detalhe::RestringeBoletoAutorizado() {
    if (!titulo().active() || titulo().isEmpty()) return;
    if (titulo().fieldByName("SUPPLIER_CODIGO_AUTORIZACAO").asString().trimmed().isEmpty()) return;
    for (ui::SpeedButton* b : {btnVisualiza, btnEnvia, btnAtualizar, btnComplementar, btnSubstituir}) b->setEnabled(false);
    btnVisualiza->setEnabled(true);
    btnEnvia->setEnabled(true);
}

// --- Approval ---------------------------------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::B_EnviarAprovacaoClick() {
    db::Query& q = titulo();
    // Changes still in the row are saved first, because the update below goes straight to the
    // table and the row is read again afterwards. In sales-return mode nothing is saved here.
    if (editando()) {
        if (!modoDevolucao() && RegistroAlterado(&q)) Grava();
        if (q.state() == db::DataSetState::Browse) q.edit();
    }
    if (!q.fieldByName("DATA_BAIXA").isNull())
        rejeita("Operação não permitida! O Título já foi baixado.", ui::MessageKind::Error);
    // State 'N' means requests are pending, and they must be decided before the title can move in
    // either direction.
    const QString estado = q.fieldByName("SITUACAO_APROVACAO").asString();
    if (estado == "N")
        rejeita("Existem Solicitações Pendentes de Aprovação para este Título! Aguarde passar pelo processo de "
                "Aprovação para Reabrir e realizar novas alterações!.",
                ui::MessageKind::Error);
    // The caption tells the direction, which keeps the action equal to what the user read on the
    // button.
    const bool envia = B_EnviarAprovacao->caption() == "Enviar Aprovação";
    const QString pergunta = estado == "A" ? QString("Título a Receber já Aprovado! Deseja Deseja remover a aprovação?")
                                           : "Deseja " + QString(envia ? "Enviar para Aprovação" : "Retornar para Edição") +
                                                 " o Título à Receber?";
    if (ui::ask(pergunta) != ui::mrYes) return;
    try {
        // The block commits by itself, so the new state stands at once and does not wait for the
        // title's save; anything else pending in the same session is committed with it. Sending
        // stores 'N' and returning stores 'P', and the former approval date and user are erased
        // both ways.
        conexao().execute(
            "BEGIN\n"
            "  UPDATE KORVA_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = :S, DATA_APROVACAO = NULL, USUARIO_APROVACAO = NULL\n"
            "   WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE;\n"
            "  COMMIT;\n"
            "END;",
            {{"S", envia ? "N" : "P"}, {"CHAVE", q.fieldByName("CHAVE").value()}});
        // Runs only on sending, after the state has been committed.
        if (envia) lista_->GeraRelatorio(1, DataHoraServidor(), q.fieldByName("CHAVE").asFloat());
        B_EnviarAprovacao->setCaption(envia ? "Retornar Edição" : "Enviar Aprovação");
        B_EnviarAprovacao->setHint(envia ? "Retornar Enviar Título Edição" : "Enviar Título para Aprovação");
        // The row takes the state the block stored; nothing is written for it. A row with changes still to
        // save (the sales-return wizard saves the title itself) keeps them and takes the new state beside them.
        if (q.state() != db::DataSetState::Browse && RegistroAlterado(&q)) {
            q.fieldByName("SITUACAO_APROVACAO").setValue(envia ? "N" : "P");
            // findField gives null for a column the list query does not have, so the optional
            // approval columns are written only where they exist.
            if (db::Field* f = q.findField("SITUACAO_APROVA")) f->setValue(envia ? "N" : "P");
            q.fieldByName("DESCRICAO_SITUACAO_APROVACAO").setValue(envia ? "Aguardando Aprovação" : "Pendente");
            for (const char* c : {"USUARIO_APROVA", "DATA_APROVA", "DATA_APROVACAO", "USUARIO_APROVACAO"})
                if (db::Field* f = q.findField(c)) f->clear();
        } else {
            // Nothing typed is lost here: the row had no changes. It is read again to pick up the
            // stored state and is returned to edit mode, as the rest of the window expects.
            if (q.state() != db::DataSetState::Browse) q.cancel();
            q.refreshRecord();
            q.edit();
        }
        CorSituacaoAprovacao();
        // Sending locks the fields and returning to editing opens them.
        LiberaEdicaoTitulo(!envia);
    } catch (const ui::Abort&) {
        // A refusal has already shown its own message, so it passes through and is not reported a
        // second time as a failure.
        throw;
    } catch (const std::exception& e) {
        rejeita("Falha ao enviar o Título à Receber para Aprovação. Erro: " + QString::fromUtf8(e.what()),
                ui::MessageKind::Error);
    }
}

// --- Installments, save, close -----------------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::b_parcelaClick() {
    // Generates installments from the title: checks the value, saves, runs the dialog and reopens
    // the list query on the resulting title.
    db::Query& q = titulo();
    if (q.fieldByName("VALOR").isNull() || q.fieldByName("VALOR").asString().trimmed().isEmpty())
        rejeita("Valor deve ser digitado !", ui::MessageKind::Error, DBE_Valor);
    if (editando()) Grava();
    // The dialog starts from the original due date and the value as saved, which is why the save
    // comes before it.
    parcelas_->prepara(q.fieldByName("DATA_VENCIMENTO_ORIGINAL").asDateTime().date(), q.fieldByName("VALOR").asFloat());
    parcelas_->showModal();
    // The dialog leaves 0 when it created no new title, and the current one is then shown again.
    // The key is read before the query is closed below, since afterwards there is no row.
    const double chave = parcelas_->v_new_sequencial != 0 ? parcelas_->v_new_sequencial : q.fieldByName("CHAVE").asFloat();
    q.close();
    // The list query is reopened for this one key, with its three status switches all at "S". Its
    // parameters are no longer those of the list's filters, and the flag set at the end makes
    // FormClose rebuild them.
    q.paramByName("EMPRESA").setValue(0);
    q.paramByName("CHAVE").setValue(chave);
    q.paramByName("ABERTO").setValue("S");
    q.paramByName("LIQUIDADO").setValue("S");
    q.paramByName("VENCIDO").setValue("S");
    q.open();
    if (!q.isEmpty()) q.edit();
    PageControl1->setActivePage(TabDocumento);
    if (MovrenDBDateTimeEdit3->isEnabled() && MovrenDBDateTimeEdit3->isVisible()) MovrenDBDateTimeEdit3->setFocus();
    // Read by FormClose to refresh the list, and by VencimentoOriginalExit to let the due date
    // follow the original one although the title is not new.
    gerou_parcela = 1;
}

// The window closes only after a completed save, since a refusal or failure leaves gravaTitulo by
// an exception.
void TF_Titulo_Receber_Novo_Detalhe::B_GravaClick() {
    gravaTitulo();
    closeForm();
}

// The editor's save (the title with its observations) without closing: the slip actions save the title first
// and go on editing it. The observations are stored in the title's transaction: a refused or failed save
// stores none of them and keeps them as typed.
void TF_Titulo_Receber_Novo_Detalhe::gravaTitulo() {
    if (somenteLeitura_) throw ui::Abort();
    // Taking the focus from the edit and giving it back makes the field in use finish its typing.
    // A save started by a shortcut or from code would otherwise miss the last value.
    if (QWidget* a = activeControl(); a && qobject_cast<ui::DBEdit*>(a)) {
        setActiveControl(nullptr);
        setActiveControl(a);
    }
    if (modoDevolucao()) {
        // Observations and title are applied inside one transaction that rolls back unless
        // commit() is reached.
        db::WholeSave gravacao(*titulo().database());
        if (Q_Observacao->active()) {
            if (Q_Observacao->state() != db::DataSetState::Browse) Q_Observacao->post();
            Q_Observacao->applyUpdates();
        }
        titulo().post();
        titulo().applyUpdates();
        gravacao.commit();
        // The cached changes are forgotten only after the database has committed. Clearing them
        // earlier would lose the typed lines if the commit failed.
        Q_Observacao->commitUpdates();
        titulo().commitUpdates();
    } else {
        // A new title may be saved without the user having passed through each field, so the exit
        // code is run for them before saving.
        if (nova_) ExecutaOnExit();
        Grava();
    }
    // Renewed after the save, as an instruction may now govern the discount or the local company.
    HabilitaDesconto(!ExisteInstrucaoCampo("T"));
    HabilitaEmpresaLocal(!ExisteInstrucaoCampo("L"));
}

void TF_Titulo_Receber_Novo_Detalhe::B_SairClickDetalhe() { closeForm(); }

void TF_Titulo_Receber_Novo_Detalhe::FormClose() {
    // An instruction brought the updated value to zero, so the list is searched again to show it.
    if (gerou_abatimento_integral == 1) lista_->B_PesquisaClick();
    // b_parcelaClick left the list query pointing at a single title. The filters are put back to a
    // neutral state, with the first check box on and the other two off, and the search is run
    // again.
    if (gerou_parcela == 1) {
        db::Query& q = titulo();
        q.close();
        q.paramByName("CHAVE").setValue(0);
        lista_->DBLookupComboBox1->setKeyValue(0);
        lista_->CheckBox1->setChecked(true);
        lista_->CheckBox2->setChecked(false);
        lista_->CheckBox3->setChecked(false);
        lista_->ComboBox1->setItemIndex(0);
        lista_->ComboBox1Change();
        lista_->ComboBox2->setItemIndex(0);
        lista_->Word_Search->clear();
        lista_->B_PesquisaClick();
    }
    // The symbols of this title's currencies are removed from the captions, so the next title does
    // not open with them.
    for (ui::Label* l : {lblLiquidadoN, lblLiquidadoE1, lblLiquidadoE2}) l->setCaption("Liquidado");
    lblMoedaNacional->setCaption("Moeda Nacional");
    lista_->id_adiantamento_fornecedor = 0;
}

// The inherited method creates the row; this adds what belongs to the window. Interest and fine
// rates are zeroed because they were taken from the previous title's species and ValorExit would
// apply them to the new value.
void TF_Titulo_Receber_Novo_Detalhe::B_NovoClick() {
    TF_DetailGrid2::B_NovoClick();
    lblCNPJ->setCaption(QString());
    b_parcela->setEnabled(true);
    mora = multa = 0;
    trava(DBE_Empresa, b_empresa, true);
    lista_->id_adiantamento_fornecedor = 0;
}

// --- Tabs ----------------------------------------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::PageControl1Change() {
    // Loads the tab that is opened, then renews the locks. It is also called when the collection
    // species changes, because the slip buttons depend on it.
    pnlComissaoTransferida->setVisible(false);
    db::Query& q = titulo();
    const QVariant chave = q.active() && !q.isEmpty() ? q.fieldByName("CHAVE").value() : QVariant();
    ui::TabSheet* p = PageControl1->activePage();
    if (p == TabComentarios) {
        // Closed and opened again to reread the comments; the hook before opening supplies the key
        // of the title.
        Q_Comentario->close();
        Q_Comentario->open();
    } else if (p == TabBoleto) {
        bool habilita;
        const QString tipo = escalar("SELECT TIPO FROM KORVA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :E",
                                     {{"E", q.fieldByName("ID_ESPECIE_COBRANCA").value()}})
                                 .toString();
        // Under METODO_A a title with a species and without an outgoing note may have slips.
        // Otherwise they are allowed when the species is of type 'CO' or the title comes from
        // invoicing. A title of origin 'D' with another type and an outgoing note gets all five
        // buttons disabled.
        if (ValorConfiguracao("CALCULO_FATURAMENTO").toString() == "METODO_A" &&
            !q.fieldByName("ID_ESPECIE_COBRANCA").isNull() && q.fieldByName("SEQUENCIAL_NOTA_SAIDA").isNull())
            habilita = true;
        else
            habilita = !(tipo != "CO" && q.fieldByName("ORIGEM").asString() != "F");
        for (ui::SpeedButton* b : {btnVisualiza, btnEnvia, btnAtualizar, btnComplementar, btnSubstituir})
            b->setEnabled(habilita);
    } else if (p == TabConversao) {
        Q_Conversao->close();
        Q_Conversao->paramByName("p_sequencial_titulo_origem").setValue(chave);
        Q_Conversao->open();
        // The list under key 50 is emptied and then filled with the conversions of the title,
        // because Q_Origem reads them from there. If the title took part in conversions 7 and 9,
        // the origins of both are shown, while the destination grid gets only 9, the last one
        // read. Without any conversion the key stays invalid and no destination is found.
        LimpaClausulaIn(50);
        QVariant ultima;
        for (Q_Conversao->first(); !Q_Conversao->eof(); Q_Conversao->next()) {
            ultima = Q_Conversao->fieldByName("SEQUENCIAL_CONVERSAO").value();
            InsereClausulaIn(50, ultima.toDouble());
        }
        Q_Origem->close();
        Q_Origem->open();
        Q_Destino->close();
        Q_Destino->paramByName("sequencial_conversao").setValue(ultima);
        Q_Destino->open();
    } else if (p == TabSerasa) {
        for (db::Query* s : {Q_OrigemSerasa, Q_BoletoSerasa}) {
            s->close();
            s->paramByName("SEQUENCIAL").setValue(chave);
            s->open();
        }
        // There is nothing to view when the notice has no slip.
        btnVisualizaBoletoSerasa->setEnabled(!Q_BoletoSerasa->isEmpty());
    } else if (p == TabComissao) {
        Q_Comissao_Transferida->close();
        Q_Comissao_Transferida->paramByName("p_sequencial_titulo_origem").setValue(chave);
        Q_Comissao_Transferida->open();
        // One line per title that received the commission. The panel was hidden at the top of this
        // method, so it shows only while this tab is open and there is something to tell.
        if (!Q_Comissao_Transferida->isEmpty()) {
            QString linhas;
            for (Q_Comissao_Transferida->first(); !Q_Comissao_Transferida->eof(); Q_Comissao_Transferida->next())
                linhas += Q_Comissao_Transferida->fieldByName("NUMERO_TITULO").asString() + ", chave " +
                          Q_Comissao_Transferida->fieldByName("SEQUENCIAL_TITULO_RECEBER").asString() + "\r";
            lblComissaoTransferida->setCaption(linhas);
            pnlComissaoTransferida->setVisible(true);
        }
    } else if (p == TabNegociacao) {
        chkRetornadoCarteira->setChecked(q.active() && !q.isEmpty() &&
                                         q.fieldByName("RETORNADO_CARTEIRA_COBRANC").asInteger() == 1);
    }
    HabilitaDesconto(!ExisteInstrucaoCampo("T"));
    HabilitaEmpresaLocal(!ExisteInstrucaoCampo("L"));
    // Has to follow the branch of the slip tab, which may just have enabled all five buttons.
    RestringeBoletoAutorizado();
    // A title that is fully settled has no use for today's quotation, so the field is set to zero.
    // All three conditions are needed: nothing open, something received in one of the currencies,
    // and a row that can be written.
    if (q.active() && !q.isEmpty() && q.fieldByName("VALOR_ABERTO").asFloat() == 0 && Q_Resumo->active() &&
        !Q_Resumo->isEmpty() &&
        (Q_Resumo->fieldByName("VALOR_LIQUIDO_N").asFloat() > 0 || Q_Resumo->fieldByName("VALOR_LIQUIDO_E1").asFloat() > 0 ||
         Q_Resumo->fieldByName("VALOR_LIQUIDO_E2").asFloat() > 0) &&
        editando())
        q.fieldByName("COTACAO_HOJE").setValue(0);
    // Last, because the steps above may have enabled buttons in a window opened only for reading.
    if (somenteLeitura_) travaConsulta();
}

// Refuses the slip of a title whose invoice is not authorised. A title without an electronic
// invoice passes, since there is nothing to wait for, and only the first invoice found is looked
// at.
void TF_Titulo_Receber_Novo_Detalhe::VerificaSituacaoNota(double sequencial) {
    const db::ResultSet r = conexao().select(
        "SELECT NF.SITUACAO, NF.NUMERO_DOCUMENTO FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
        " JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA\n"
        " JOIN KORVA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL\n"
        "WHERE R.SEQUENCIAL_TITULO_RECEBER = :S",
        {{"S", sequencial}});
    if (r.rows.isEmpty() || r.rows.first()[0].toString() == "A") return;
    const QString numero = r.rows.first()[1].toString();
    // In printing mode no message box is shown: the text travels in an exception for the caller to
    // handle. In the open window the same refusal is a message followed by ui::Abort.
    if (ImpressaoBoletoPelaTelaTituloReceber)
        throw std::runtime_error(("Só é possível visualizar o boleto se a Nota Fiscal " + numero + " estiver Autorizada!")
                                     .toStdString());
    rejeita("Só é possível visualizar o boleto se a Nota Fiscal " + numero + " estiver Autorizada! Por favor, verifique!",
            ui::MessageKind::Error);
}

// --- Header fields ---------------------------------------------------------------------------------------------

namespace {
// The party's entity must be active; `texto` names it in the refusal.
void exigeEntidadeAtiva(const QVariant& entidade, const char* texto) {
    // Zero is the only answer that refuses. The text of the party replaces %1, so one message
    // serves customer, assignor, issuer and agent.
    if (EntidadeAtiva(entidade.toDouble()) == 0)
        rejeita(QStringLiteral("Atenção! Esse %1 encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ")
                    .arg(texto),
                ui::MessageKind::Error);
}
}  // namespace

void TF_Titulo_Receber_Novo_Detalhe::ClienteExit() {
    db::Query& q = titulo();
    // Nothing to do for an empty code or while the row cannot be written, which is the usual case
    // when an existing title is only being looked at.
    if (q.fieldByName("CODIGO_CLIENTE").isNull() || !editando()) return;
    const db::ResultSet r = conexao().select(
        "SELECT RAZAO_SOCIAL, ID_ENTIDADE, CGC FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C",
        {{"C", q.fieldByName("CODIGO_CLIENTE").value()}});
    // An unknown code is not refused here; its name is simply left blank. The name is written
    // before the check of the entity, so a refused customer stays visible with its name while the
    // user reads the message.
    q.fieldByName("RAZAO_SOCIAL_CLIENTE").setValue(r.rows.isEmpty() ? QVariant() : r.rows.first()[0]);
    if (!r.rows.isEmpty()) exigeEntidadeAtiva(r.rows.first()[1], "Cliente");
    lblCNPJ->setCaption(r.rows.isEmpty() ? QString() : r.rows.first()[2].toString());
    // The assignor follows the customer only while it is empty or zero. One chosen by the user is
    // not overwritten when the customer changes. CedenteExit is called to fill the name and check
    // the entity, which setting the field alone would not do.
    if (q.fieldByName("CODIGO_CEDENTE").isNull() || q.fieldByName("CODIGO_CEDENTE").asFloat() == 0) {
        q.fieldByName("CODIGO_CEDENTE").setValue(q.fieldByName("CODIGO_CLIENTE").value());
        CedenteExit();
    }
}

// Same pattern as the customer: name first, then the check that the entity is active. No focus is
// moved by the refusal.
void TF_Titulo_Receber_Novo_Detalhe::CedenteExit() {
    db::Query& q = titulo();
    if (q.fieldByName("CODIGO_CEDENTE").isNull() || !editando()) return;
    const db::ResultSet r = conexao().select("SELECT RAZAO_SOCIAL, ID_ENTIDADE FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C",
                                             {{"C", q.fieldByName("CODIGO_CEDENTE").value()}});
    q.fieldByName("RAZAO_SOCIAL_CEDENTE").setValue(r.rows.isEmpty() ? QVariant() : r.rows.first()[0]);
    if (!r.rows.isEmpty()) exigeEntidadeAtiva(r.rows.first()[1], "Cedente");
}

// Has no early exit for an empty code, so clearing the issuer also clears the name on screen. The
// entity is checked only when a name was found.
void TF_Titulo_Receber_Novo_Detalhe::EmitenteExit() {
    db::Query& q = titulo();
    if (!editando()) return;
    const db::ResultSet r = conexao().select("SELECT RAZAO_SOCIAL, ID_ENTIDADE FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C",
                                             {{"C", q.fieldByName("CODIGO_CLIENTE_EMITENTE").value()}});
    q.fieldByName("EMITENTE").setValue(r.rows.isEmpty() ? QVariant() : r.rows.first()[0]);
    if (!r.rows.isEmpty() && !nulo(r.rows.first()[0])) exigeEntidadeAtiva(r.rows.first()[1], "Emitente");
}

// As with the issuer, an emptied code goes on to blank the name of the agent.
void TF_Titulo_Receber_Novo_Detalhe::AgenteExit() {
    db::Query& q = titulo();
    if (!editando()) return;
    const db::ResultSet r = conexao().select(
        "SELECT RAZAO_SOCIAL, ID_ENTIDADE FROM KORVA_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :C",
        {{"C", q.fieldByName("CODIGO_REPRESENTANTE").value()}});
    q.fieldByName("RAZAO_SOCIAL_REPRESENTANTE").setValue(r.rows.isEmpty() ? QVariant() : r.rows.first()[0]);
    if (!r.rows.isEmpty() && !nulo(r.rows.first()[0])) exigeEntidadeAtiva(r.rows.first()[1], "Agente");
}

// Checks the expense code. The description is written in all cases; after that the rules depend on
// the chart of accounts setting: any value other than 0 checks the chart account, 0 checks the
// expense itself.
void TF_Titulo_Receber_Novo_Detalhe::EmpenhoExit() {
    db::Query& q = titulo();
    const QVariant conta = q.fieldByName("CODIGO_EMPENHO").value();
    if (nulo(conta) || !editando()) return;
    const db::ResultSet e = conexao().select(
        "SELECT DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO FROM KORVA_GER.EMPENHO WHERE CODIGO_EMPENHO = :E", {{"E", conta}});
    q.fieldByName("DESCRICAO_EMPENHO").setValue(e.rows.isEmpty() ? QVariant() : e.rows.first()[0]);
    // Fills or locks the cost object according to the account. It comes before the refusals below,
    // so the cost object already reflects the typed code when a message appears.
    if (plano_contas_unificado == 1) verifica_conta_contabil(conta);
    if (plano_contas_unificado != 0) {
        const db::ResultSet r = conexao().select(
            "SELECT KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL), E.ATIVO, E.TIPO_EMPENHO_FINANCEIRO\n"
            "FROM KORVA_GER.EMPENHO E JOIN KORVA_FIS.CONTA_CONTABIL C ON C.CONTA = TO_CHAR(E.CODIGO_EMPENHO)\n"
            " AND (C.CODIGO_EMPRESA = :EMP OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F\n"
            "                                                      WHERE F.CODIGO_EMPRESA_FILIAL = :EMP))\n"
            "WHERE E.CODIGO_EMPENHO = :E",
            {{"E", conta}, {"EMP", q.fieldByName("CODIGO_EMPRESA").value()}});
        // An account with children is a heading and takes no entries; only the last level does.
        if (!r.rows.isEmpty() && r.rows.first()[0].toInt() == 1)
            rejeita("Não pode haver lançamentos para conta " + DBE_Empenho->text() + " porque ela não é do Ultimo Nível",
                    ui::MessageKind::Warning, DBE_Empenho);
        // No chart row for the company counts the same as an inactive account. The refusal throws,
        // so the row can be read without a further test below.
        if (r.rows.isEmpty() || r.rows.first()[1].toInt() == 0)
            rejeita("Conta Contábil Desativada!!", ui::MessageKind::Warning, DBE_Empenho);
        if (r.rows.first()[2].toInt() == 0)
            rejeita("Conta Contábil não ativada para Financeiro!!", ui::MessageKind::Warning, DBE_Empenho);
        return;
    }
    // Same two tests on the expense record itself: a missing or inactive code first, then one that
    // is not meant for financial use.
    if (e.rows.isEmpty() || e.rows.first()[1].toInt() == 0)
        rejeita("Empenho Desativado!!", ui::MessageKind::Warning, DBE_Empenho);
    if (e.rows.first()[2].toInt() == 0)
        rejeita("Empenho não ativado para Financeiro!!", ui::MessageKind::Warning, DBE_Empenho);
}

// An unknown cost object only loses its description; the refusal is for one that exists and is
// inactive.
void TF_Titulo_Receber_Novo_Detalhe::ObjetoCustoExit() {
    db::Query& q = titulo();
    if (q.fieldByName("CODIGO_OBJETO_CUSTO").isNull() || !editando()) return;
    const db::ResultSet r = conexao().select(
        "SELECT DESCRICAO, ATIVO FROM KORVA_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = :O",
        {{"O", q.fieldByName("CODIGO_OBJETO_CUSTO").value()}});
    q.fieldByName("DESCRICAO_OBJETO_CUSTO").setValue(r.rows.isEmpty() ? QVariant() : r.rows.first()[0]);
    if (!r.rows.isEmpty() && r.rows.first()[1].toInt() == 0)
        rejeita("Objeto de Custo Desativado!!", ui::MessageKind::Warning, DBE_ObjetoCusto);
}

// Sets the cost object according to the chart account of an expense code and leaves
// Q_ContaContabil open on it, which pesquisaObjetoCusto uses right afterwards.
void TF_Titulo_Receber_Novo_Detalhe::verifica_conta_contabil(const QVariant& conta) {
    db::Query& q = titulo();
    Q_ContaContabil->close();
    Q_ContaContabil->paramByName("CONTA").setValue(conta);
    Q_ContaContabil->paramByName("EMPRESA").setValue(q.fieldByName("CODIGO_EMPRESA").value());
    Q_ContaContabil->open();
    // The branches below write into the row, so it is put into edit mode if needed. A caller that
    // only wanted to look at a title will find it in edit state.
    if (!editando()) q.edit();
    // An account without a chart row neither requires a cost centre nor lists a cost object.
    const int centro = int(Q_ContaContabil->fieldByName("POSSUI_CENTRO_CUSTO").asInteger());
    const int objetos = int(Q_ContaContabil->fieldByName("POSSUI_OBJETO_CUSTO").asInteger());
    // With a cost centre required and exactly one object, that object is filled in and locked.
    // Required with three objects, the field is opened for the user to choose. Not required, the
    // object is cleared and locked, so an object from the former account does not remain.
    if (centro == 1 && objetos == 1) {
        q.fieldByName("CODIGO_OBJETO_CUSTO").setValue(Q_ContaContabil->fieldByName("CODIGO_OBJETO_CUSTO").value());
        q.fieldByName("DESCRICAO_OBJETO_CUSTO").setValue(Q_ContaContabil->fieldByName("DESCRICAO_OBJETO_CUSTO").value());
        trava(DBE_ObjetoCusto, b_objeto_custo, false);
    } else if (centro != 0) {
        trava(DBE_ObjetoCusto, b_objeto_custo, true);
    } else {
        q.fieldByName("CODIGO_OBJETO_CUSTO").clear();
        q.fieldByName("DESCRICAO_OBJETO_CUSTO").clear();
        trava(DBE_ObjetoCusto, b_objeto_custo, false);
    }
}

// Fills the company's name only while the row can be written, but reloads the company's parameters
// in any state, as the locks and captions read them.
void TF_Titulo_Receber_Novo_Detalhe::EmpresaExit() {
    db::Query& q = titulo();
    if (!q.active()) return;
    if (editando())
        q.fieldByName("RAZAO_SOCIAL_EMPRESA")
            .setValue(escalar("SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E",
                              {{"E", q.fieldByName("CODIGO_EMPRESA").value()}}));
    Q_ParametrosFin->close();
    Q_ParametrosFin->paramByName("EMPRESA").setValue(q.fieldByName("CODIGO_EMPRESA").value());
    Q_ParametrosFin->open();
    // The cost object line is revealed for companies that demand it.
    if (!Q_ParametrosFin->isEmpty() && Q_ParametrosFin->fieldByName("OBRIGATORIO_OBJETO_CUSTO").asInteger() == 1)
        for (QWidget* w : {(QWidget*)lblObjetoCusto, (QWidget*)DBE_ObjetoCusto, (QWidget*)b_objeto_custo,
                           (QWidget*)DBT_DescricaoObjeto})
            w->setVisible(true);
}

// An empty or unknown code gives a blank name and is not refused.
void TF_Titulo_Receber_Novo_Detalhe::LocalExit() {
    db::Query& q = titulo();
    if (!editando()) return;
    q.fieldByName("RAZAO_SOCIAL_EMPRESA_ORIGEM")
        .setValue(escalar("SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E",
                          {{"E", q.fieldByName("CODIGO_EMPRESA_LOCAL").value()}}));
}

void TF_Titulo_Receber_Novo_Detalhe::EspecieExit() {
    db::Query& q = titulo();
    if (!editando()) return;
    q.fieldByName("DESCRICAO_ESPECIE_TITULO")
        .setValue(escalar("SELECT DESCRICAO FROM KORVA_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = :C",
                          {{"C", q.fieldByName("CODIGO_ESPECIE").value()}}));
}

// Fills the description and, for origin "Diversos", takes bank, interest and fine from the
// collection species. ValorExit later turns the two rates into the amounts of the title.
void TF_Titulo_Receber_Novo_Detalhe::EspecieCobrancaExit() {
    db::Query& q = titulo();
    if (!editando()) return;
    const QVariant especie = q.fieldByName("ID_ESPECIE_COBRANCA").value();
    q.fieldByName("DESCRICAO_ESPECIE_COBRANCA")
        .setValue(nulo(especie) ? QVariant("< Todos >")
                                : escalar("SELECT DESCRICAO FROM KORVA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :E",
                                          {{"E", especie}}));
    // For the other origins the species does not dictate anything, so bank, interest and fine are
    // left open.
    if (MovrenDBRadioGroup1->itemIndex() != 0) {
        trava(DBE_Banco, b_banco, true);
        trava(DBE_MoraDiaria, nullptr, true);
        trava(DBE_Multa, nullptr, true);
    } else {
        const db::ResultSet r = conexao().select(
            "SELECT TIPO, CODIGO_BANCO, PERCENTUAL_MORA_DIARIA, MULTA FROM KORVA_FIN.ESPECIE_COBRANCA\n"
            " WHERE ID_ESPECIE_COBRANCA = :E",
            {{"E", especie}});
        // The account belonged to the bank of the former species, so it goes before the new bank
        // is set.
        LimpaContaCorrente();
        // Only type 'CO' carries its own bank and rates. For other types, or an unknown species,
        // the fields are open and the rates are zero, which makes ValorExit leave the typed
        // amounts alone.
        if (r.rows.isEmpty() || r.rows.first()[0].toString() != "CO") {
            trava(DBE_Banco, b_banco, true);
            mora = multa = 0;
            trava(DBE_MoraDiaria, nullptr, true);
            trava(DBE_Multa, nullptr, true);
        } else {
            // BancoExit runs first, while OldCodBanco still holds the former bank, so a new bank
            // brings its default account. BancoEnter then takes the new code as the starting
            // point, and the bank is locked because the species chose it.
            q.fieldByName("CODIGO_BANCO").setValue(r.rows.first()[1]);
            BancoExit();
            BancoEnter();
            trava(DBE_Banco, b_banco, false);
            mora = r.rows.first()[2].toDouble();
            multa = r.rows.first()[3].toDouble();
        }
    }
    // The slip buttons depend on the type of the species, so the current tab is evaluated again.
    PageControl1Change();
}

// Recalculates what follows from the value: for a new title the converted amounts and quotation,
// for own titles the daily interest and the fine.
void TF_Titulo_Receber_Novo_Detalhe::ValorExit() {
    db::Query& q = titulo();
    const double valor = q.fieldByName("VALOR").asFloat();
    // A saved title keeps the amounts it was stored with.
    if (q.state() == db::DataSetState::Insert) {
        Q_Cotacao->close();
        Q_Cotacao->paramByName("ORIGEM").setValue(q.fieldByName("ORIGEM").value());
        Q_Cotacao->paramByName("CODIGO_INDICE").setValue(q.fieldByName("CODIGO_INDICE").value());
        Q_Cotacao->paramByName("HOJE").setValue(q.fieldByName("DATA_EMISSAO").value());
        Q_Cotacao->paramByName("SEQUENCIAL").setValue(q.fieldByName("CHAVE").value());
        Q_Cotacao->paramByName("VALOR_TOTAL").setValue(q.fieldByName("VALOR_TOTAL_CONVERTIDO").value());
        Q_Cotacao->paramByName("COTACAO_HOJE").setValue(q.fieldByName("COTACAO_HOJE").value());
        const bool resumo = Q_Resumo->active() && !Q_Resumo->isEmpty();
        Q_Cotacao->paramByName("VALOR_LIQUIDO_E1")
            .setValue(resumo ? Q_Resumo->fieldByName("VALOR_LIQUIDO_E1").value() : QVariant());
        Q_Cotacao->paramByName("VALOR_LIQUIDO_E2")
            .setValue(resumo ? Q_Resumo->fieldByName("VALOR_LIQUIDO_E2").value() : QVariant());
        Q_Cotacao->open();
        // Today's rate, or 1 when the index has none. The exchange rate stored further down comes
        // from Q_Cotacao instead, which looks at the issue date.
        const double cotacao = CotacaoIndiceHoje(q.fieldByName("CODIGO_INDICE").value());
        // A value of 200 in an index quoted at 5.10 gives 1020 as open, converted and updated
        // amount, while VALOR_TOTAL_CONVERTIDO keeps the 200 of the original currency. With index
        // 1 the open and total fields are not touched.
        if (q.fieldByName("CODIGO_INDICE").asFloat() != 1) {
            q.fieldByName("VALOR_ABERTO").setValue(db::oracleDecimal(valor * cotacao));
            q.fieldByName("VALOR_TOTAL_CONVERTIDO").setValue(valor);
        }
        q.fieldByName("VALOR_CONVERTIDO").setValue(db::oracleDecimal(valor * cotacao));
        q.fieldByName("VALOR_ATUALIZADO").setValue(db::oracleDecimal(valor * cotacao));
        q.fieldByName("VALOR_CAMBIO").setValue(Q_Cotacao->fieldByName("VALOR_CAMBIO").value());
        q.fieldByName("COTACAO_HOJE").setValue(Q_Cotacao->fieldByName("COTACAO_HOJE").value());
    }
    const QVariant nacional = ValorConfiguracao("MOEDA_NACIONAL");
    const QVariant indice = q.fieldByName("CODIGO_INDICE").value();
    ExibePaineisMoeda(!nulo(indice) && indice.toDouble() != nacional.toDouble());
    if (q.fieldByName("ORIGEM").asString() != "D" || !editando()) return;
    // A configuration without the column raises an exception, which is swallowed and read as not
    // using METODO_C.
    const auto metodoC = [](const char* coluna) {
        QString v;
        try {
            v = ValorConfiguracao(coluna).toString();
        } catch (const std::exception&) {
        }
        return v.trimmed().toUpper() == "METODO_C";
    };
    // Daily interest is stored at 4 decimals and the fine at 2, each rounded half away from zero.
    if (mora != 0) {
        // The rate is a percentage by day: 1500 at 0.033 gives 0.495, stored as 0.4950. Under
        // METODO_C the rate itself is stored. A calculated interest is locked against typing.
        q.fieldByName("MORA_DIARIA").setValue(metodoC("CALCULO_MORA") ? mora : db::oracleRound(valor * mora / 100, 4));
        trava(DBE_MoraDiaria, nullptr, false);
    } else {
        trava(DBE_MoraDiaria, nullptr, true);
    }
    if (multa != 0) {
        // Here METODO_C is the case that calculates: 1500 at 2 gives 30.00, while any other
        // setting stores the 2 as it is. The field is locked whenever the species brought a fine.
        q.fieldByName("MULTA").setValue(metodoC("CALCULO_MULTA") ? db::oracleRound(valor * multa / 100, 2) : multa);
        trava(DBE_Multa, nullptr, false);
    } else {
        trava(DBE_Multa, nullptr, true);
    }
}

// Updates what depends on the currency of the title; an empty index counts as national.
void TF_Titulo_Receber_Novo_Detalhe::MoedaExit() {
    db::Query& q = titulo();
    const QVariant nacional = ValorConfiguracao("MOEDA_NACIONAL");
    const QVariant indice = q.fieldByName("CODIGO_INDICE").value();
    const bool estrangeira = !nulo(indice) && indice.toDouble() != nacional.toDouble();
    lblCifraValor->setVisible(estrangeira);
    if (editando()) {
        q.fieldByName("DESCRICAO_INDICE")
            .setValue(escalar("SELECT DESCRICAO FROM KORVA_FIN.INDICE WHERE CODIGO_INDICE = :I", {{"I", indice}}));
        if (estrangeira) {
            // A ready-made text, not a number: today's date and the rate with five decimals. It is
            // written only for a foreign currency.
            q.fieldByName("COTACAO_DIA")
                .setValue(escalar("SELECT TO_CHAR(TRUNC(SYSDATE), 'DD/MM/YYYY') || ' - R$ ' ||\n"
                                  " TO_CHAR(KORVA_FIN.VALOR_INDICE(:I, TRUNC(SYSDATE)), 'FM9999D00000') FROM DUAL",
                                  {{"I", indice}}));
        }
        pnlCotacaoDia->setVisible(estrangeira);
    }
    // The amounts take the display format of the value field, so they change together when the
    // format follows the currency. Fields that the query does not have are skipped.
    const QString formato = q.fieldByName("VALOR").displayFormat();
    for (const char* c : {"MULTA", "VALOR_ATUALIZADO", "VALOR_CONVERTIDO", "VALOR_ABERTO", "DESPESAS", "ABATIMENTO"})
        if (db::Field* f = q.findField(c)) f->setDisplayFormat(formato);
}

// The date is opened on entry so that the user can go from the discount straight to it; leaving
// the discount decides whether it stays open.
void TF_Titulo_Receber_Novo_Detalhe::DescontoEnter() {
    DBE_DataDesconto->setReadOnly(false);
    ui::setColor(DBE_DataDesconto, ui::stringToColor("clWindow"));
}

void TF_Titulo_Receber_Novo_Detalhe::DescontoExit() {
    // An emptied discount is stored as 0 rather than null, and the next call then clears and locks
    // the date.
    if (editando() && titulo().fieldByName("DESCONTO").isNull()) titulo().fieldByName("DESCONTO").setValue(0);
    AjustaDataDesconto();
}

// For a new title, or right after installments were generated, the due date copies the original
// one and is locked. In a saved title the two dates are independent, so changing the original
// leaves the other alone.
void TF_Titulo_Receber_Novo_Detalhe::VencimentoOriginalExit() {
    db::Query& q = titulo();
    if (q.state() != db::DataSetState::Insert && gerou_parcela != 1) return;
    if (!editando()) return;
    q.fieldByName("DATA_VENCIMENTO").setValue(q.fieldByName("DATA_VENCIMENTO_ORIGINAL").value());
    MovrenDBDateTimeEdit2->setEnabled(false);
    // The disabled due date cannot take the focus, so it moves on to the currency if that can be
    // used.
    if (DBE_Moeda->isEnabled() && DBE_Moeda->isVisible()) DBE_Moeda->setFocus();
}

// Remembers the bank before editing. Other methods call it by hand to declare the current bank as
// unchanged.
void TF_Titulo_Receber_Novo_Detalhe::BancoEnter() {
    OldCodBanco = titulo().active() && !titulo().isEmpty() ? titulo().fieldByName("CODIGO_BANCO").asFloat() : 0;
}

// Fills the name of the bank and, when the bank really changed, proposes the bank's default
// account.
void TF_Titulo_Receber_Novo_Detalhe::BancoExit() {
    db::Query& q = titulo();
    NewCodBanco = q.fieldByName("CODIGO_BANCO").asFloat();
    if (!editando() || q.fieldByName("CODIGO_BANCO").isNull()) return;
    q.fieldByName("NOME_BANCO")
        .setValue(escalar("SELECT NOME FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = :B", {{"B", q.fieldByName("CODIGO_BANCO").value()}}));
    // Without this test, merely passing through the field would replace an account chosen by hand
    // with the default one.
    if (ValorConfiguracao("conta_corrente_titulo_receber").toInt() != 1 || NewCodBanco == OldCodBanco) return;
    const db::ResultSet r = conexao().select(
        "SELECT C.SEQUENCIAL_CONTA_CORRENTE, C.NUMERO_CONTA, C.NOME, C.CODIGO_EMPRESA FROM KORVA_FIN.BANCO B\n"
        " JOIN KORVA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE\n"
        "WHERE B.CODIGO_BANCO = :B",
        {{"B", q.fieldByName("CODIGO_BANCO").value()}});
    if (r.rows.isEmpty() || nulo(r.rows.first()[1])) return;
    // In local-company mode the default account is proposed only if it belongs to the local
    // company or to a company that has the local one as a branch. Otherwise the present account is
    // left as it is.
    if (nUtilizaEmpresaLocal == 1) {
        const QVariant local = q.fieldByName("CODIGO_EMPRESA_LOCAL").value();
        const bool daEmpresa = r.rows.first()[3].toDouble() == local.toDouble() ||
                               escalar("SELECT COUNT(*) FROM KORVA_FIS.FILIAL WHERE CODIGO_EMPRESA = :C AND CODIGO_EMPRESA_FILIAL = :L",
                                       {{"C", r.rows.first()[3]}, {"L", local}}).toInt() > 0;
        if (!daEmpresa) return;
    }
    q.fieldByName("SEQUENCIAL_CONTA_CORRENTE").setValue(r.rows.first()[0]);
    q.fieldByName("NUMERO_CONTA").setValue(r.rows.first()[1]);
    q.fieldByName("NOME_CONTA_CORRENTE").setValue(r.rows.first()[2]);
}

void TF_Titulo_Receber_Novo_Detalhe::NumeroContaChange() {
    if (editando()) PesquisarConta = true;
}

void TF_Titulo_Receber_Novo_Detalhe::NumeroContaExit() {
    // Works only after typing. The flag is lowered before the search, so a second exit does not
    // repeat it.
    if (!PesquisarConta) return;
    PesquisarConta = false;
    db::Query& q = titulo();
    try {
        const QString numero = q.fieldByName("NUMERO_CONTA").asString().trimmed();
        // An erased number erases the account key and name as well, otherwise the title would keep
        // an account that is no longer on screen.
        if (numero.isEmpty()) {
            q.fieldByName("SEQUENCIAL_CONTA_CORRENTE").clear();
            q.fieldByName("NOME_CONTA_CORRENTE").clear();
            return;
        }
        // Only the bank's accounts with that number, and in local-company mode only the local company's: a
        // title without a local company matches none of another company's.
        QString sql = "SELECT C.SEQUENCIAL_CONTA_CORRENTE, C.NOME FROM KORVA_FIN.CONTA_CORRENTE C\n"
                      " WHERE C.NUMERO_CONTA = :N AND C.CODIGO_BANCO = :B";
        db::Params parametros;
        parametros.add("N", numero);
        parametros.add("B", q.fieldByName("CODIGO_BANCO").value());
        if (nUtilizaEmpresaLocal == 1) {
            sql += "\n AND (C.CODIGO_EMPRESA = :L OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F\n"
                   "                                               WHERE F.CODIGO_EMPRESA_FILIAL = :L))";
            parametros.add("L", q.fieldByName("CODIGO_EMPRESA_LOCAL").value());
        }
        const db::ResultSet r = conexao().select(sql, &parametros);
        // One match fills key and name. No match leaves the typed number but empties both, and
        // ValidaContaCorrente judges the account later. Two or more matches go on to the lookup
        // below.
        if (r.rows.size() < 2) {
            q.fieldByName("SEQUENCIAL_CONTA_CORRENTE").setValue(r.rows.isEmpty() ? QVariant() : r.rows.first()[0]);
            q.fieldByName("NOME_CONTA_CORRENTE").setValue(r.rows.isEmpty() ? QVariant() : r.rows.first()[1]);
            return;
        }
        ui::showMessage("Existem várias contas correntes com o número informado..\r Informe a conta corrente desejada na "
                        "pesquisa a seguir!",
                        ui::MessageKind::Warning);
        // Nothing chosen: the number matches no one account, so the account is cleared with it.
        if (!pesquisaContaCorrente()) LimpaContaCorrente();
    } catch (const std::exception&) {
        // A failed search must not leave a number beside the key of another account, so all three
        // fields are cleared.
        LimpaContaCorrente();
    }
}

// Key, number and name describe one account and are cleared together.
void TF_Titulo_Receber_Novo_Detalhe::LimpaContaCorrente() {
    db::Query& q = titulo();
    if (!editando()) return;
    for (const char* c : {"SEQUENCIAL_CONTA_CORRENTE", "NUMERO_CONTA", "NOME_CONTA_CORRENTE"}) q.fieldByName(c).clear();
}

// Checks the account against bank and local company and moves the title to the correspondent's
// account where there is one. A refusal shows a message, clears the account and throws ui::Abort;
// FormShow catches that to let the window open.
void TF_Titulo_Receber_Novo_Detalhe::ValidaContaCorrente() {
    db::Query& q = titulo();
    new_banco = q.fieldByName("CODIGO_BANCO").asFloat();
    new_conta = q.fieldByName("SEQUENCIAL_CONTA_CORRENTE").asFloat();
    // On leaving the method this records the resulting bank and account as the ones already
    // validated. It is created only on the paths that succeed, so after a refusal the old values
    // remain and the next call checks again. Reading the row in the destructor takes the values
    // after any exchange for the correspondent.
    struct Lembra {
        TF_Titulo_Receber_Novo_Detalhe* d;
        db::Query& q;
        ~Lembra() {
            d->old_banco = q.fieldByName("CODIGO_BANCO").asFloat();
            d->old_conta = q.fieldByName("SEQUENCIAL_CONTA_CORRENTE").asFloat();
        }
    };
    // A settled title is not validated any more; its account is accepted as it stands.
    if (!q.fieldByName("DATA_BAIXA").isNull()) {
        Lembra l{this, q};
        return;
    }
    const bool temNumero = !q.fieldByName("NUMERO_CONTA").asString().trimmed().isEmpty();
    // Bank and account that did not change since the last validation are skipped. This also stops
    // a title already moved to its correspondent from being moved once more.
    if (temNumero && (new_banco != old_banco || new_conta != old_conta)) {
        // The columns are read by position below: 3 is the account's company, 4 and 5 tell whether
        // bank and account use a correspondent, and 6 to 9 describe the correspondent's account. A
        // column inserted in the middle shifts them all.
        const db::ResultSet r = conexao().select(
            "SELECT C.NOME, C.SEQUENCIAL_CONTA_CORRENTE, C.NUMERO_CONTA, C.CODIGO_EMPRESA, B.BANCO_CORRESPONDENTE,\n"
            " C.SEQ_CONTA_CORRESPONDENTE, CR.NUMERO_CONTA, CR.CODIGO_BANCO, CR.NOME, BR.NOME\n"
            "FROM KORVA_FIN.CONTA_CORRENTE C JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO\n"
            " LEFT JOIN KORVA_FIN.CONTA_CORRENTE CR ON CR.SEQUENCIAL_CONTA_CORRENTE = C.SEQ_CONTA_CORRESPONDENTE\n"
            " LEFT JOIN KORVA_FIN.BANCO BR ON BR.CODIGO_BANCO = CR.CODIGO_BANCO\n"
            "WHERE C.SEQUENCIAL_CONTA_CORRENTE = :C AND C.CODIGO_BANCO = :B",
            {{"C", q.fieldByName("SEQUENCIAL_CONTA_CORRENTE").value()}, {"B", q.fieldByName("CODIGO_BANCO").value()}});
        // Raises the search flag so that leaving the number field looks the account up again, even
        // if the user does not change the text.
        const auto recusa = [&](const QString& texto) {
            PesquisarConta = true;
            ui::showMessage(texto, ui::MessageKind::Error);
            q.fieldByName("SEQUENCIAL_CONTA_CORRENTE").clear();
            q.fieldByName("NOME_CONTA_CORRENTE").clear();
            if (DBE_NumeroConta->isVisible() && DBE_NumeroConta->isEnabled()) DBE_NumeroConta->setFocus();
            throw ui::Abort();
        };
        if (r.rows.isEmpty()) recusa("Conta corrente inválida ou não pertence ao banco informado!");
        const auto& l = r.rows.first();
        if (nUtilizaEmpresaLocal == 1 && l[3].toDouble() != q.fieldByName("CODIGO_EMPRESA_LOCAL").asFloat())
            recusa("A Conta Corrente informada pertence a outra empresa. Por favor verifique!");
        q.fieldByName("NOME_CONTA_CORRENTE").setValue(l[0]);
        // A correspondent needs both the bank marked with 1 and an account key other than zero.
        // Without one, traces of a former correspondent are removed.
        if (l[4].toInt() != 1 || nulo(l[5]) || l[5].toDouble() == 0) {
            q.fieldByName("SEQ_CONTA_CORRESPONDENTE").clear();
            q.fieldByName("BANCO_CORRESPONDENTE").clear();
        } else {
            // The title moves to the correspondent's account and keeps the chosen ones beside it.
            const QVariant contaEscolhida = q.fieldByName("SEQUENCIAL_CONTA_CORRENTE").value();
            // Copied before the assignments below overwrite the same fields. If account 5 of bank
            // 10 is chosen and its correspondent is account 8 of bank 20, the title ends with bank
            // 20 and account 8, and keeps 10 and 5 in the correspondent fields.
            const QVariant bancoEscolhido = q.fieldByName("CODIGO_BANCO").value();
            const QVariant numeroEscolhido = q.fieldByName("NUMERO_CONTA").value();
            const QVariant nomeBancoEscolhido = q.fieldByName("NOME_BANCO").value();
            const QVariant nomeContaEscolhida = l[0];
            q.fieldByName("SEQUENCIAL_CONTA_CORRENTE").setValue(l[5]);
            q.fieldByName("CODIGO_BANCO").setValue(l[7]);
            q.fieldByName("NUMERO_CONTA").setValue(l[6]);
            q.fieldByName("NOME_CONTA_CORRENTE").setValue(l[8]);
            q.fieldByName("NOME_BANCO").setValue(l[9]);
            q.fieldByName("SEQ_CONTA_CORRESPONDENTE").setValue(contaEscolhida);
            q.fieldByName("BANCO_CORRESPONDENTE").setValue(bancoEscolhido);
            q.fieldByName("NUMERO_CONTA_CORRES").setValue(numeroEscolhido);
            q.fieldByName("NOME_BANCO_CORRESPONDENTE").setValue(nomeBancoEscolhido);
            q.fieldByName("NOME_CONTA_CORRES").setValue(nomeContaEscolhida);
        }
    }
    // A correspondent title whose account key changed with no number typed: an account marked inactive
    // ('N') is refused; an active one, or one never marked, passes.
    if (!temNumero && new_conta != old_conta && !q.fieldByName("BANCO_CORRESPONDENTE").isNull() &&
        !q.fieldByName("SEQUENCIAL_CONTA_CORRENTE").isNull()) {
        const QVariant ativa = escalar("SELECT ATIVA FROM KORVA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = :C",
                                       {{"C", q.fieldByName("SEQUENCIAL_CONTA_CORRENTE").value()}});
        if (ativa.toString().trimmed().toUpper() == "N") {
            q.fieldByName("SEQUENCIAL_CONTA_CORRENTE").clear();
            ui::showMessage("Número da conta inválido! Verifique!", ui::MessageKind::Warning);
            if (DBE_NumeroConta->isVisible() && DBE_NumeroConta->isEnabled()) DBE_NumeroConta->setFocus();
            throw ui::Abort();
        }
    }
    // Without a number there is no account, so the key and all correspondent data go too.
    if (!temNumero)
        for (const char* c : {"SEQUENCIAL_CONTA_CORRENTE", "NOME_CONTA_CORRENTE", "NOME_BANCO_CORRESPONDENTE",
                              "NOME_CONTA_CORRES", "SEQ_CONTA_CORRESPONDENTE", "BANCO_CORRESPONDENTE", "NUMERO_CONTA_CORRES"})
            q.fieldByName(c).clear();
    Lembra l{this, q};
}

// The document number of an invoiced title's note beside its origin, read again for the title shown.
void TF_Titulo_Receber_Novo_Detalhe::mostraDocumentoOrigem(const QString& origem) {
    // The origin comes as a parameter because the radio group may already show a choice that the
    // row does not hold yet. The document is looked up only for 'F'; for the rest the label is
    // hidden.
    const bool faturado = origem == "F" && titulo().active() && !titulo().isEmpty();
    if (faturado)
        lblDocumentoOrigem->setCaption(
            "Documento Origem " +
            escalar("SELECT MAX(NUMERO_DOCUMENTO) FROM KORVA_FIN.V_RELACIONAMENTO_TITULO_RECEB WHERE SEQUENCIAL_TITULO_RECEBER = :S",
                    {{"S", titulo().fieldByName("CHAVE").value()}})
                .toString());
    lblDocumentoOrigem->setVisible(faturado);
}

void TF_Titulo_Receber_Novo_Detalhe::OrigemChange() {
    // The button depends on the origin being "Diversos", so it is decided again first.
    AtualizaBotaoAprovacao();
    const int i = MovrenDBRadioGroup1->itemIndex();
    const QString origem = MovrenDBRadioGroup1->value();
    // Customer, expense and bank open on a change of origin, whatever the former origin had
    // locked.
    for (const auto& [c, b] : std::initializer_list<std::pair<QWidget*, ui::SpeedButton*>>{
             {DBE_Cliente, b_cliente}, {DBE_Empenho, b_empenho}, {DBE_Banco, b_banco}})
        trava(c, b, true);
    mostraDocumentoOrigem(origem);
    if (origem == "F") {
        trava(DBE_Emitente, b_emitente, true);
    } else if (origem == "P") {
        // A forecast has no customer, so the code is cleared when the user switches to it.
        if (editando()) titulo().fieldByName("CODIGO_CLIENTE").clear();
        trava(DBE_Emitente, b_emitente, true);
    } else {
        trava(DBE_Emitente, b_emitente, ValorConfiguracao("UTILIZA_EMITENTE_TITULO").toInt() != 0);
    }
    Q_UNUSED(i);
    // The account can be typed only while the bank can, as it is searched within that bank.
    trava(DBE_NumeroConta, b_conta, DBE_Banco->isEnabled() && !DBE_Banco->isReadOnly());
}

// A missing rate counts as 1, so the multiplications in ValorExit leave the amount unchanged
// instead of making it zero.
double TF_Titulo_Receber_Novo_Detalhe::CotacaoIndiceHoje(const QVariant& indice) {
    const QVariant v = escalar("SELECT KORVA_FIN.VALOR_INDICE(:I, TRUNC(SYSDATE)) FROM DUAL", {{"I", indice}});
    return nulo(v) ? 1.0 : v.toDouble();
}

QString TF_Titulo_Receber_Novo_Detalhe::CifraIndice(const QVariant& indice) {
    if (nulo(indice)) return {};
    return escalar("SELECT CIFRA FROM KORVA_FIN.INDICE WHERE CODIGO_INDICE = :I", {{"I", indice}}).toString();
}

// --- Lookups -------------------------------------------------------------------------------------------------------

namespace {
// Writes a chosen code into the title and runs the field's exit.
void escolhe(TF_Titulo_Receber_Novo_Detalhe* d, db::Query& q, const char* coluna, const QVariant& v,
             const std::function<void()>& saida) {
    // Closing a lookup without a choice leaves the title untouched. After a choice the code is
    // written and the exit method runs, so the choice passes the same checks as a typed code; a
    // refusal there throws out of the click.
    if (!v.isValid() || v.isNull()) return;
    // Buttons can be pressed while the row is only being shown, and a field cannot be written in
    // that state.
    if (q.state() == db::DataSetState::Browse) q.edit();
    q.fieldByName(coluna).setValue(v);
    Q_UNUSED(d);
    if (saida) saida();
}
}  // namespace

namespace {
// Customers that have an entity, searched by corporate name: the client's and the assignor's lookup.
const char* const kPesquisaClientes =
    "SELECT C.razao_social \"Razão Social\", C.codigo_cliente \"Código\", C.CGC \"CGC\" FROM KORVA_FIN.CLIENTE C\n"
    " JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE WHERE UPPER(C.razao_social) LIKE :wordsearch";
}  // namespace

// Returns the second column, the code. ClienteExit then also proposes the customer as assignor if
// there is none.
void TF_Titulo_Receber_Novo_Detalhe::pesquisaCliente() {
    escolhe(this, titulo(), "CODIGO_CLIENTE", pesquisa(this, kPesquisaClientes, 2, true), [this] { ClienteExit(); });
}

void TF_Titulo_Receber_Novo_Detalhe::btnCedenteClick() {
    escolhe(this, titulo(), "CODIGO_CEDENTE", pesquisa(this, kPesquisaClientes, 2, true), [this] { CedenteExit(); });
}

void TF_Titulo_Receber_Novo_Detalhe::pesquisaEmitente() {
    escolhe(this, titulo(), "CODIGO_CLIENTE_EMITENTE",
            pesquisa(this,
                     "SELECT C.Razao_Social \"Razão Social\", C.Codigo_Cliente \"Código\" FROM KORVA_FIN.CLIENTE C\n"
                     " JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE WHERE UPPER(C.Razao_Social) LIKE :wordsearch",
                     2, true),
            [this] { EmitenteExit(); });
}

// Builds its own dialog instead of using pesquisa(), because the filter needs one more parameter.
void TF_Titulo_Receber_Novo_Detalhe::pesquisaAgente() {
    // With the setting at 1 only agents linked to the title's customer are offered. If no customer
    // is filled in, the comparison with null finds none.
    const bool filtra = ValorConfiguracao("FILTRA_AGENTE_TITULO_RECEBER").toInt() == 1;
    QString sql = "SELECT R.razao_social \"Razão Social\", R.codigo_representante \"Código\" FROM KORVA_FIN.REPRESENTANTE R\n"
                  " JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE WHERE UPPER(R.razao_social) LIKE :wordsearch";
    if (filtra) {
        // The client is bound, never written into the text.
        sql += "\n AND R.codigo_representante IN (SELECT CR.CODIGO_REPRESENTANTE FROM KORVA_FIN.CLIENTE_REPRESENTANTE CR\n"
               "                                WHERE CR.CODIGO_CLIENTE = :CLIENTE)";
    }
    TF_PesquisaGlobal dlg(this);
    dlg.Query->setSql(sql);
    if (filtra) dlg.Query->paramByName("CLIENTE").setValue(titulo().fieldByName("CODIGO_CLIENTE").value());
    dlg.ResultField = 2;
    dlg.WordSearch = true;
    escolhe(this, titulo(), "CODIGO_REPRESENTANTE", dlg.Open(), [this] { AgenteExit(); });
}

// Offers only active expenses of financial use, from groups of type 'R' or 'I', ordered by the
// second column, the code.
void TF_Titulo_Receber_Novo_Detalhe::pesquisaEmpenho() {
    QString sql =
        "SELECT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código\" FROM KORVA_GER.EMPENHO E\n"
        " JOIN KORVA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND G.TIPO IN ('R', 'I')\n"
        "WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND UPPER(E.DESCRICAO) LIKE :wordsearch";
    // With the unified chart an expense must also have a chart account for the title's company,
    // and one without children. These are the conditions that EmpenhoExit checks, so a code chosen
    // here is not refused for them afterwards.
    if (plano_contas_unificado == 1)
        sql += "\n AND EXISTS (SELECT 1 FROM KORVA_FIS.CONTA_CONTABIL C WHERE C.CONTA = TO_CHAR(E.CODIGO_EMPENHO)\n"
               "   AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F\n"
               "                                                         WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))\n"
               "   AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0)";
    sql += "\nORDER BY 2";
    TF_PesquisaGlobal dlg(this);
    dlg.Query->setSql(sql);
    if (plano_contas_unificado == 1) dlg.Query->paramByName("EMPRESA").setValue(titulo().fieldByName("CODIGO_EMPRESA").value());
    dlg.ResultField = 2;
    dlg.WordSearch = true;
    escolhe(this, titulo(), "CODIGO_EMPENHO", dlg.Open(), [this] { EmpenhoExit(); });
}

void TF_Titulo_Receber_Novo_Detalhe::pesquisaObjetoCusto() {
    db::Query& q = titulo();
    QString sql = "SELECT O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"Código\" FROM KORVA_GER.OBJETO_CUSTO O\n"
                  " WHERE O.ATIVO = 1";
    // With the unified chart an account that lists several objects offers only those.
    if (plano_contas_unificado == 1) {
        // Called to open Q_ContaContabil on the current expense. It may also fill or clear the
        // cost object before the lookup opens.
        verifica_conta_contabil(q.fieldByName("CODIGO_EMPENHO").value());
        // An account with one object, or with none, does not narrow the list. The key is turned
        // into a whole number before it goes into the text, so it cannot appear with a decimal
        // part or an exponent.
        if (!Q_ContaContabil->isEmpty() && Q_ContaContabil->fieldByName("POSSUI_OBJETO_CUSTO").asInteger() > 1)
            sql += QStringLiteral(" AND O.CODIGO_OBJETO_CUSTO IN (SELECT C.CODIGO_OBJETO_CUSTO FROM "
                                  "KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO C WHERE C.CODIGO_CONTA_CONTABIL = %1)")
                       .arg(qint64(Q_ContaContabil->fieldByName("CODIGO_CONTA_CONTABIL").asFloat()));
    }
    TF_PesquisaGlobal5 dlg(this);
    escolhe(this, q, "CODIGO_OBJETO_CUSTO", dlg.Open(sql, 2, 1, 0, pgWordSearch, {}), [this] { ObjetoCustoExit(); });
}

// One lookup for both company fields; the flag chooses the column and the exit method. Only
// companies for which the connected user has a permission are listed.
void TF_Titulo_Receber_Novo_Detalhe::pesquisaEmpresa(bool local) {
    escolhe(this, titulo(), local ? "CODIGO_EMPRESA_LOCAL" : "CODIGO_EMPRESA",
            pesquisa(this,
                     "SELECT E.razao_social \"Empresa\", E.codigo_empresa \"Código\" FROM KORVA_FIS.EMPRESA E\n"
                     " WHERE UPPER(E.razao_social) LIKE :wordsearch AND EXISTS (SELECT 1 FROM KORVA.PERMISSAO_EMPRESA P\n"
                     "   WHERE P.CODIGO_EMPRESA = E.CODIGO_EMPRESA AND P.USUARIO = USER AND P.PERMISSAO = 1)",
                     2, true),
            [this, local] { local ? LocalExit() : EmpresaExit(); });
}

void TF_Titulo_Receber_Novo_Detalhe::pesquisaEspecie() {
    escolhe(this, titulo(), "CODIGO_ESPECIE",
            pesquisa(this,
                     "SELECT descricao \"Descrição\", Codigo_especie \"Código\" FROM KORVA_FIN.ESPECIE_TITULO ORDER BY descricao",
                     2, false),
            [this] { EspecieExit(); });
}

// The code is the first column here, unlike the other lookups, so the result position is 1.
void TF_Titulo_Receber_Novo_Detalhe::pesquisaEspecieCobranca() {
    escolhe(this, titulo(), "ID_ESPECIE_COBRANCA",
            pesquisa(this,
                     "SELECT ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\" FROM KORVA_FIN.ESPECIE_COBRANCA\n"
                     " WHERE UPPER(DESCRICAO) LIKE :wordsearch",
                     1, true),
            [this] { EspecieCobrancaExit(); });
}

void TF_Titulo_Receber_Novo_Detalhe::pesquisaMoeda() {
    escolhe(this, titulo(), "CODIGO_INDICE",
            pesquisa(this, "SELECT descricao \"Descricao\", codigo_indice \"Código\" FROM KORVA_FIN.INDICE", 2, false),
            [this] { MoedaExit(); });
}

void TF_Titulo_Receber_Novo_Detalhe::pesquisaBanco() {
    escolhe(this, titulo(), "CODIGO_BANCO",
            pesquisa(this,
                     "SELECT Nome \"Nome\", codigo_banco \"Código\" FROM KORVA_FIN.BANCO WHERE UPPER(Nome) LIKE :wordsearch", 2,
                     true),
            [this] { BancoExit(); });
}

// Does not go through escolhe(): three fields are filled from one choice, and the caller has to
// know whether anything was chosen. NumeroContaExit clears the account when this returns false.
bool TF_Titulo_Receber_Novo_Detalhe::pesquisaContaCorrente() {
    QString sql =
        "SELECT /*PRG #6025*/ C.NUMERO_CONTA \"Conta\", C.NOME \"Nome\", B.NOME \"Banco\", A.NOME \"Agência\",\n"
        " C.SEQUENCIAL_CONTA_CORRENTE \"ID\" FROM KORVA_FIN.CONTA_CORRENTE C\n"
        " JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO LEFT JOIN KORVA_FIN.AGENCIA A ON A.ID_AGENCIA = C.ID_AGENCIA\n"
        "WHERE C.CODIGO_BANCO = :BANCO AND UPPER(C.NOME) LIKE :wordsearch";
    // The same rule as in NumeroContaExit: accounts of the local company or of a company that has
    // it as a branch. The text and its parameter are added under the same condition, so the two
    // tests have to stay alike.
    if (nUtilizaEmpresaLocal == 1)
        sql += "\n AND (C.CODIGO_EMPRESA = :LOCAL OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F\n"
               "                                                       WHERE F.CODIGO_EMPRESA_FILIAL = :LOCAL))";
    TF_PesquisaGlobal dlg(this);
    dlg.Query->setSql(sql);
    dlg.Query->paramByName("BANCO").setValue(titulo().fieldByName("CODIGO_BANCO").value());
    if (nUtilizaEmpresaLocal == 1) dlg.Query->paramByName("LOCAL").setValue(titulo().fieldByName("CODIGO_EMPRESA_LOCAL").value());
    // The fifth column is the account key. The number alone would not do, since several accounts
    // may share it.
    dlg.ResultField = 5;
    dlg.WordSearch = true;
    const QVariant v = dlg.Open();
    db::Query& q = titulo();
    // A lookup closed without a choice changes nothing.
    if (!v.isValid() || v.isNull()) return false;
    if (q.state() == db::DataSetState::Browse) q.edit();
    q.fieldByName("SEQUENCIAL_CONTA_CORRENTE").setValue(v);
    const db::ResultSet r = conexao().select(
        "SELECT NUMERO_CONTA, NOME FROM KORVA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = :C", {{"C", v}});
    if (!r.rows.isEmpty()) {
        q.fieldByName("NUMERO_CONTA").setValue(r.rows.first()[0]);
        q.fieldByName("NOME_CONTA_CORRENTE").setValue(r.rows.first()[1]);
    }
    // Writing the number can raise the search flag through the field's change event. Lowering it
    // here keeps the exit from searching again by number and asking the user a second time.
    PesquisarConta = false;
    return true;
}

// --- Instructions tab --------------------------------------------------------------------------------------------

namespace {
QString semPermissao(const QString& descricao = {}) {
    // A null description, which is also the default, picks the general sentence; any other text is
    // quoted in the message.
    QString t = "Operação não permitida! Usuário: \"" + UsuarioBanco() + "\"";
    if (descricao.isNull()) return t + ", não tem permissão na instrução de cobrança.  Por favor, verifique!";
    return t + ", não tem permissão na instrução de cobrança: \"" + descricao + "\".  Por favor, verifique";
}
}  // namespace

void TF_Titulo_Receber_Novo_Detalhe::eventosInstrucao() {
    db::Query& q = *Q_Instrucao;
    // The key is taken from the title at each opening, so the callers only close and open. Without
    // a title the key is null and the grid is empty.
    q.beforeOpen = [this](db::Query& i) {
        i.paramByName("SEQUENCIAL").setValue(titulo().active() && !titulo().isEmpty() ? titulo().fieldByName("CHAVE").value()
                                                                                     : QVariant());
    };
    // Sets the buttons for the current row. An instruction that was sent to the bank or came back
    // in a return file cannot be deleted; with payment approval in use, one that needs approval
    // and already has it ('A') cannot be changed.
    const auto aposRolar = [this](db::Query& i) {
        const bool linhas = i.active() && !i.isEmpty();
        b_del_instrucao->setEnabled(linhas && i.fieldByName("SEQUENCIAL_RETORNO").isNull() &&
                                    i.fieldByName("NUMERO_REMESSA").isNull());
        Exclui1->setEnabled(b_del_instrucao->isEnabled());
        bool modifica = linhas;
        if (linhas && ValorConfiguracao("aprovacao_pagamento").toInt() != 0)
            modifica = !(i.fieldByName("NECESSITA_APROVACAO").asInteger() == 1 &&
                         i.fieldByName("SITUACAO_APROVACAO").asString() == "A");
        b_mod_Instrucao->setEnabled(modifica);
    };
    q.afterScroll = aposRolar;
    // The buttons are set on opening as well, so they are right even when there is no row to
    // scroll to.
    q.afterOpen = [aposRolar](db::Query& i) {
        aposRolar(i);
        i.fieldByName("DATA").setDisplayFormat("dd/mm/yyyy hh:nn");
    };
    // Defaults of a new instruction. DATA and DATA_CRIACAO share one reading of the server clock,
    // and the creation date is what later decides which instruction may be deleted first.
    q.afterInsert = [this](db::Query& i) {
        i.fieldByName("SEQUENCIAL_INSTRUCAO_RECEBER").setValue(ProximoSequencial("KORVA_FIN.SQ_INSTRUCAO_TITULO"));
        i.fieldByName("SEQUENCIAL_TITULO_RECEBER").setValue(titulo().fieldByName("CHAVE").value());
        i.fieldByName("USUARIO").setValue(CodigoUsuarioBanco());
        i.fieldByName("USERNAME").setValue(UsuarioBanco());
        const QDateTime agora = DataHoraServidor();
        i.fieldByName("DATA").setValue(agora);
        i.fieldByName("DATA_CRIACAO").setValue(agora);
    };
    // The checks run from the cheapest to the most specific, and each refusal throws, so the row
    // stays in editing with what was typed.
    q.beforePost = [this](db::Query& i) {
        if (i.fieldByName("CODIGO_INSTRUCAO_COBRANCA").isNull())
            rejeita("É necessário informar uma instrução de cobrança! Por Favor verifique! .", ui::MessageKind::Error,
                    instrucao_->DBE_Codigo);
        const db::ResultSet r = conexao().select(
            "SELECT CAMPO_MODIFICACAO, DESCRICAO, KORVA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(ID_INSTRUCAO_COBRANCA)\n"
            " FROM KORVA_FIN.INSTRUCAO_COBRANCA WHERE ID_INSTRUCAO_COBRANCA = :C",
            {{"C", i.fieldByName("CODIGO_INSTRUCAO_COBRANCA").value()}});
        // The permission is asked of the database for the catalogue code. A code that is not in
        // the catalogue gives no row and is not judged here.
        if (!r.rows.isEmpty() && r.rows.first()[2].toInt() == 0)
            rejeita(semPermissao(r.rows.first()[1].toString()), ui::MessageKind::Information);
        // Instructions that change the collection species are entered in another program, so this
        // window only points there.
        if (!r.rows.isEmpty() && r.rows.first()[0].toString() == "I") {
            ui::showMessage("ATENÇÃO: Instrução que altera a espécie de cobrança do titulo deverá ser cadastrada a partir "
                            "do programa específico para inclusão de instruções -> \"Cadastro de Instruções\"",
                            ui::MessageKind::Warning, ".:: Atenção ::.");
            throw ui::Abort();
        }
        // The grid shows this column, which the query fills only on reading. Copying the note
        // makes a new or changed row appear correctly before the next opening.
        i.fieldByName("OBSERVACAO_MOSTRAR").setValue(i.fieldByName("OBSERVACAO").value());
        if (!i.fieldByName("ID_BOLETIM_OCORRENCIA_DEV").isNull())
            rejeita("Esta instrução foi gerada através da uma devolução financeira, utilize este programa (Devolução "
                    "Financeira) para efetuar a manutenção da instrução.",
                    ui::MessageKind::Error);
        // The complement is demanded only if the dialog has its box shown and enabled, so the form
        // on screen decides whether the instruction needs one.
        if (instrucao_->DBE_Complemento->isVisible() && instrucao_->DBE_Complemento->isEnabled() &&
            i.fieldByName("COMPLEMENTO").asString().trimmed().isEmpty())
            rejeita("É necessário preencher o complemento para esta instrução! Por Favor verifique! .", ui::MessageKind::Error);
    };
    q.afterPost = [this](db::Query&) {
        const QVariant nacional = ValorConfiguracao("MOEDA_NACIONAL");
        const QVariant indice = titulo().fieldByName("CODIGO_INDICE").value();
        lblCifraValor->setVisible(!nulo(indice) && indice.toDouble() != nacional.toDouble());
    };
    // Instructions that update the title are undone in reverse order of creation: each may rest on
    // the values left by the one before, so only the newest of them can go. Others may be deleted
    // in any order.
    q.beforeDelete = [](db::Query& i) {
        const QVariant atualiza = escalar("SELECT ATUALIZA_TITULO FROM KORVA_FIN.INSTRUCAO_COBRANCA WHERE ID_INSTRUCAO_COBRANCA = :C",
                                          {{"C", i.fieldByName("CODIGO_INSTRUCAO_COBRANCA").value()}});
        if (atualiza.toInt() == 1) {
            const QVariant ultima = escalar(
                "SELECT MAX(IT.DATA_CRIACAO) FROM KORVA_FIN.INSTRUCAO_TITULO IT, KORVA_FIN.INSTRUCAO_COBRANCA IC\n"
                " WHERE IT.SEQUENCIAL_TITULO_RECEBER = :S AND IC.ID_INSTRUCAO_COBRANCA = IT.CODIGO_INSTRUCAO_COBRANCA\n"
                "   AND IC.ATUALIZA_TITULO = 1",
                {{"S", i.fieldByName("SEQUENCIAL_TITULO_RECEBER").value()}});
            const double minha = db::toJulian(i.fieldByName("DATA_CRIACAO").asDateTime());
            // Both dates are compared as day numbers. A difference of up to 0.000001 day, less
            // than a tenth of a second, is put down to rounding and still counts as the same
            // instruction.
            if (std::abs(ultima.toDouble() - minha) > 1e-6)
                rejeita("Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo "
                        "devem ser excluídas de acordo com a ordem de criação das mesmas, a última criada deverá ser a "
                        "primeira a ser excluída.",
                        ui::MessageKind::Error);
        }
        // An instruction created by a financial return has to be maintained there, or the two
        // records would part.
        if (!i.fieldByName("ID_BOLETIM_OCORRENCIA_DEV").isNull())
            rejeita("Esta instrução foi gerada através da uma devolução financeira, utilize este programa (Devolução "
                    "Financeira) para efetuar a manutenção da instrução.",
                    ui::MessageKind::Error);
    };
}

void TF_Titulo_Receber_Novo_Detalhe::b_add_instrucaoClick() {
    db::Query& q = titulo();
    // The title is saved first when something changed, because after the instruction is committed
    // RecarregaTituloReceber drops the pending row and reads it again.
    if (editando()) {
        if (!modoDevolucao() && RegistroAlterado(&q)) Grava();
        if (q.state() == db::DataSetState::Browse) q.edit();
    }
    // Runs when the dialog commits and brings into the row whatever the instruction changed in the
    // stored title.
    instrucao_->OnCommit = [this](quint8 m) { RecarregaTituloReceber(m); };
    instrucao_->NovoRegistro(*Q_Instrucao);
    // An updated value of zero means nothing is left to pay, and FormClose then searches the list
    // again.
    if (q.active() && !q.isEmpty() && q.fieldByName("VALOR_ATUALIZADO").asFloat() == 0) gerou_abatimento_integral = 1;
    // The new instruction may have been one that governs the local company or the discount.
    HabilitaEmpresaLocal(!ExisteInstrucaoCampo("L"));
    HabilitaDesconto(!ExisteInstrucaoCampo("T"));
    if (q.state() == db::DataSetState::Browse && !q.isEmpty()) q.edit();
}

void TF_Titulo_Receber_Novo_Detalhe::b_mod_InstrucaoClick() {
    db::Query& q = titulo();
    if (Q_Instrucao->isEmpty()) return;
    if (editando()) {
        // Saved without first asking whether the row changed, unlike the adding of an instruction.
        Grava();
        if (q.state() == db::DataSetState::Browse) q.edit();
    }
    instrucao_->OnCommit = [this](quint8 m) { RecarregaTituloReceber(m); };
    instrucao_->AlteraRegistro(*Q_Instrucao);
    if (q.state() == db::DataSetState::Browse && !q.isEmpty()) q.edit();
}

void TF_Titulo_Receber_Novo_Detalhe::b_del_instrucaoClick() {
    if (Q_Instrucao->isEmpty()) return;
    // Two permissions are needed: the employee's general right to delete instructions and the
    // right over this particular instruction. The query starts from the employee, so a user
    // without a record gets no row and is refused by the first test.
    const db::ResultSet r = conexao().select(
        "SELECT F.PERMITE_EXCLUIR_INSTRUCOES, KORVA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(:C)\n"
        " FROM KORVA_RH.FUNCIONARIO F WHERE F.USERNAME = TRIM(USER)",
        {{"C", Q_Instrucao->fieldByName("CODIGO_INSTRUCAO_COBRANCA").value()}});
    if (r.rows.isEmpty() || r.rows.first()[0].toInt() == 0)
        rejeita("Usuário não possui permissão para excluir a Instrução !", ui::MessageKind::Information);
    if (r.rows.first()[1].toInt() == 0) rejeita(semPermissao(QString()), ui::MessageKind::Information);
    instrucao_->OnCommit = [this](quint8 m) { RecarregaTituloReceber(m); };
    instrucao_->ExcluiRegistro(*Q_Instrucao);
    // Deleting may have removed the instruction that held one of these fields, so they can open
    // again.
    HabilitaEmpresaLocal(!ExisteInstrucaoCampo("L"));
    HabilitaDesconto(!ExisteInstrucaoCampo("T"));
    db::Query& q = titulo();
    if (q.state() == db::DataSetState::Browse && !q.isEmpty()) q.edit();
}

void TF_Titulo_Receber_Novo_Detalhe::DBGrid2DblClick() {
    // Without a note there is nothing to open.
    if (Q_Instrucao->isEmpty() || Q_Instrucao->fieldByName("OBSERVACAO").asString().isEmpty()) return;
    TF_Titulo_Receber_Novo_Observacao_Instrucao viewer(this, DS_Instrucao);
    viewer.showModal();
}

// The title as the database now has it (an instruction's rules may have changed it), taken into the list
// row without writing the title: the row is refreshed in place and nothing is left pending for it.
void TF_Titulo_Receber_Novo_Detalhe::RecarregaTituloReceber(quint8) {
    db::Query& q = titulo();
    if (!q.active() || q.isEmpty()) return;
    // Pending edits are given up here. The instruction handlers save the title beforehand where
    // that applies, so the row read again is the complete one.
    if (q.state() != db::DataSetState::Browse) q.cancel();
    q.refreshRecord();
    q.edit();
}

// --- Comments ------------------------------------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::AtualizaSituacaoCobranca() {
    // Reads the status stored in the table and not the one in the row, so it shows a change only
    // after the title was saved. The comment hooks therefore call it after Grava().
    const db::ResultSet r = conexao().select(
        "SELECT S.DESCRICAO, S.HEXACOR_INDICADOR_SITUACAO FROM KORVA_FIN.TITULO_RECEBER T\n"
        " JOIN KORVA_FIN.SITUACAO_COBRANCA S ON S.ID_SITUACAO_COBRANCA = T.ID_SITUACAO_COBRANCA\n"
        "WHERE T.SEQUENCIAL_TITULO_RECEBER = :S",
        {{"S", titulo().active() && !titulo().isEmpty() ? titulo().fieldByName("CHAVE").value() : QVariant()}});
    if (r.rows.isEmpty()) {
        lblSituacaoCobranca->setCaption("Nenhuma Ação");
        ui::setFontColor(shpSituacaoCobranca, QColor(192, 192, 192));
        return;
    }
    lblSituacaoCobranca->setCaption(r.rows.first()[0].toString());
    // The colour is kept in the table as hexadecimal text and converted for the dot.
    ui::setFontColor(shpSituacaoCobranca, ui::intToColor(HexParaCor(r.rows.first()[1].toString())));
}

// Status of the title's newest comment, found by the highest key. It gives 0 both when there is no
// comment and when the newest has no status.
double TF_Titulo_Receber_Novo_Detalhe::UltimaSituacaoComentario() {
    return escalar("SELECT ID_SITUACAO_COBRANCA FROM KORVA_FIN.COMENTARIO_TITULO_RECEBER\n"
                   " WHERE ID_COMENTARIO_TITULO_RECEBER = (SELECT MAX(ID_COMENTARIO_TITULO_RECEBER)\n"
                   "   FROM KORVA_FIN.COMENTARIO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :S)",
                   {{"S", titulo().fieldByName("CHAVE").value()}})
        .toDouble();
}

// The comments carry the collection status of the title. These hooks copy it to the title,
// remember the one before and restore it when the newest comment is deleted.
void TF_Titulo_Receber_Novo_Detalhe::eventosComentario() {
    db::Query& q = *Q_Comentario;
    q.beforeOpen = [this](db::Query& c) {
        c.paramByName("SEQUENCIAL_TITULO_RECEBER")
            .setValue(titulo().active() && !titulo().isEmpty() ? titulo().fieldByName("CHAVE").value() : QVariant());
    };
    // The key comes from a sequence, and author and time from the server. The author recorded here
    // is what later allows or refuses a change.
    q.afterInsert = [this](db::Query& c) {
        c.fieldByName("ID_COMENTARIO_TITULO_RECEBER").setValue(ProximoSequencial("KORVA_FIN.SQ_COMENTARIO_TITULO_RECEBER"));
        c.fieldByName("DATA_OCORRENCIA").setValue(db::serverNow());
        c.fieldByName("USUARIO").setValue(UsuarioBanco());
        c.fieldByName("SEQUENCIAL_TITULO_RECEBER").setValue(titulo().fieldByName("CHAVE").value());
    };
    q.beforePost = [this](db::Query& c) {
        const bool novo = c.state() == db::DataSetState::Insert;
        db::Field& situacao = c.fieldByName("ID_SITUACAO_COBRANCA");
        // An older comment may have its text changed but not its status, because the title follows
        // the newest one. A change of status is found by comparing the value read with the present
        // one.
        if (!novo && c.fieldByName("ID_COMENTARIO_TITULO_RECEBER").asFloat() != c.fieldByName("MAX_ID_COMENTARIO").asFloat() &&
            situacao.oldValue().toString() != situacao.value().toString()) {
            ui::showMessage("Não é permitido modificar a Situação de Cobrança deste comentário, pois não é a última "
                            "Situação de Cobrança informada!",
                            ui::MessageKind::Information, "Mensagem do Sistema");
            throw ui::Abort();
        }
        db::Query& t = titulo();
        if (t.state() == db::DataSetState::Browse) t.edit();
        if (novo) {
            // If the newest comment has status 2 and this one sets 3, the row keeps 2 as the
            // former status and the title goes to 3. Deleting this comment later gives the title
            // its 2 back. A result of 0 is stored as null, meaning there is nothing to return to.
            const double ultima = UltimaSituacaoComentario();
            c.fieldByName("ID_ULTIMA_SITUACAO_COBRANCA").setValue(ultima == 0 ? QVariant() : QVariant(ultima));
            if (!situacao.isNull()) t.fieldByName("ID_SITUACAO_COBRANCA").setValue(situacao.value());
        } else {
            // On a change the status is copied even when it was emptied, whereas a new comment
            // without a status leaves the title as it is.
            t.fieldByName("ID_SITUACAO_COBRANCA").setValue(situacao.value());
        }
        // The title is saved at this point, and the two lines after it need that: the row goes
        // back to edit mode, and the label reads the stored status.
        Grava();
        if (t.state() == db::DataSetState::Browse) t.edit();
        AtualizaSituacaoCobranca();
    };
    // Only the newest comment gives the former status back, and only if it recorded one. The title
    // is saved in the hook after the deletion, not here.
    q.beforeDelete = [this](db::Query& c) {
        if (c.fieldByName("ID_COMENTARIO_TITULO_RECEBER").asFloat() == c.fieldByName("MAX_ID_COMENTARIO").asFloat() &&
            !c.fieldByName("ID_ULTIMA_SITUACAO_COBRANCA").isNull()) {
            db::Query& t = titulo();
            if (t.state() == db::DataSetState::Browse) t.edit();
            t.fieldByName("ID_SITUACAO_COBRANCA").setValue(c.fieldByName("ID_ULTIMA_SITUACAO_COBRANCA").value());
        }
    };
    // Stores the status put back by the hook above, once the comment is really gone, and returns
    // the row to edit mode.
    q.afterDelete = [this](db::Query&) {
        db::Query& t = titulo();
        if (t.state() == db::DataSetState::Browse) t.edit();
        Grava();
        if (t.state() == db::DataSetState::Browse) t.edit();
    };
}

void TF_Titulo_Receber_Novo_Detalhe::b_add_adicionaClick() {
    if (!Q_Comentario->active()) Q_Comentario->open();
    acompanhamentoAtual_->NovoRegistro(*Q_Comentario);
    // Read again so that MAX_ID_COMENTARIO counts the new comment; the rules on changing and
    // deleting compare with it.
    Q_Comentario->close();
    Q_Comentario->open();
}

void TF_Titulo_Receber_Novo_Detalhe::b_Mod_ComentarioClick() {
    if (!Q_Comentario->active() || Q_Comentario->isEmpty()) return;
    // Names are compared without surrounding spaces and without regard to case. The refusal is
    // only a message, and the comments are reloaded in both cases.
    if (Q_Comentario->fieldByName("USUARIO").asString().trimmed().toUpper() != UsuarioBanco().trimmed().toUpper()) {
        ui::showMessage("Não foi possível alterar o comentário. Apenas o usuário de criação poderá altera-lo!",
                        ui::MessageKind::Information, "Mensagem do Sistema");
    } else {
        acompanhamentoAtual_->AlteraRegistro(*Q_Comentario);
    }
    Q_Comentario->close();
    Q_Comentario->open();
}

void TF_Titulo_Receber_Novo_Detalhe::b_exclui_comentarioClick() {
    if (!Q_Comentario->active() || Q_Comentario->isEmpty()) return;
    // Reloads comments and status however the method ends, also after a refusal. Exceptions are
    // swallowed because one leaving a destructor while another is in flight would end the program.
    struct Fim {
        TF_Titulo_Receber_Novo_Detalhe* d;
        ~Fim() {
            try {
                d->Q_Comentario->close();
                d->Q_Comentario->open();
                d->AtualizaSituacaoCobranca();
            } catch (...) {
            }
        }
    } fim{this};
    QParametroVenda->close();
    QParametroVenda->paramByName("EMPRESA").setValue(titulo().fieldByName("CODIGO_EMPRESA").value());
    QParametroVenda->open();
    const bool proprio =
        Q_Comentario->fieldByName("USUARIO").asString().trimmed().toUpper() == UsuarioBanco().trimmed().toUpper();
    bool permite = false;
    // Two ways to be allowed: the author, if the company lets users delete their own comments, or
    // a registered collection user, if it lets them delete those of others. A company without a
    // parameter row allows nobody.
    if (!QParametroVenda->isEmpty()) {
        permite = proprio && QParametroVenda->fieldByName("BO_PERMITE_USUARIO_EXCLUIR").asInteger() == 1;
        if (!permite)
            permite = QParametroVenda->fieldByName("BO_PERMITE_OUTROS_EXCLUIR").asInteger() == 1 &&
                      !QParametroVenda->fieldByName("USUARIO").isNull();
    }
    // As soon as one comment of the title has a status, only the newest can be deleted, so that
    // the chain of former statuses stays whole. Without statuses any comment may go.
    if (Q_Comentario->fieldByName("ID_COMENTARIO_TITULO_RECEBER").asFloat() != Q_Comentario->fieldByName("MAX_ID_COMENTARIO").asFloat() &&
        Q_Comentario->fieldByName("MAX_SITUACAO_COBRANCA").asFloat() > 0) {
        ui::showMessage("Não é possível excluir o comentário pois não é a ultima a situação de cobrança informada nos "
                        "comentários. ",
                        ui::MessageKind::Information, "Mensagem do Sistema");
        return;
    }
    if (!permite) {
        ui::showMessage("Não foi possível excluir o comentário. Por favor, verifique os parametros de \"Crédito e "
                        "Cobrança\" nos Parâmetros de Vendas!",
                        ui::MessageKind::Information, "Mensagem do Sistema");
        return;
    }
    // The dialog wants a variable for its result; this method does not use the answer, since the
    // reload happens anyway.
    int retorno = 0;
    acompanhamentoAtual_->ExcluiRegistro(*Q_Comentario, true, retorno);
}

// --- Observation lines -----------------------------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::eventosObservacao() {
    db::Query& q = *Q_Observacao;
    // The line gets its own key and that of the title when it is created, before anything is
    // typed.
    q.afterInsert = [this](db::Query& o) {
        o.fieldByName("ID_TITULO_RECEBER_OBSERVACAO").setValue(ProximoSequencial("KORVA_FIN.SQ_TITULO_RECEBER_OBSERVACAO"));
        o.fieldByName("SEQUENCIAL_TITULO_RECEBER").setValue(titulo().fieldByName("CHAVE").value());
    };
    q.afterOpen = [](db::Query& o) { o.fieldByName("VALOR").setDisplayFormat("##,###,##0.00"); };
    // A line without a day or without a value is not worth keeping and is removed as soon as it is
    // posted, so leaving an unfinished row makes it vanish from the grid.
    q.afterPost = [](db::Query& o) {
        if (o.fieldByName("DIA").asString().trimmed().isEmpty() || o.fieldByName("VALOR").isNull()) o.deleteRecord();
    };
}

void TF_Titulo_Receber_Novo_Detalhe::b_add_obsClick() {
    db::Query& q = titulo();
    // A new title is stored first, so that the line refers to a title that exists. In sales-return
    // mode the lines wait and go in the same transaction as the title.
    if (q.state() == db::DataSetState::Insert && !modoDevolucao()) {
        Grava();
        q.edit();
    }
    if (!Q_Observacao->active()) Q_Observacao->open();
    Q_Observacao->append();
    gridObservacao->setFocus();
}

void TF_Titulo_Receber_Novo_Detalhe::b_mod_obsClick() {
    if (!Q_Observacao->active() || Q_Observacao->isEmpty()) return;
    // The row is put into editing before the grid receives the focus, so the user can type at
    // once.
    Q_Observacao->edit();
    gridObservacao->setFocus();
}

void TF_Titulo_Receber_Novo_Detalhe::b_del_obsClick() {
    if (!Q_Observacao->active() || Q_Observacao->isEmpty()) return;
    Q_Observacao->deleteRecord();
    // The deletion is sent to the database at once and does not wait for the title's save. In
    // sales-return mode the cached record of it is kept until gravaTitulo commits; otherwise it is
    // cleared here.
    Q_Observacao->applyUpdates();
    if (!modoDevolucao()) Q_Observacao->commitUpdates();
}

// --- Profit and loss -------------------------------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::IndiceLucroPerdaExit() {
    // The amount is the open value of the stored title times the chosen index at the due date:
    // 1000 open at a rate of 0.5 gives 500. Since it reads the table, a value typed but not yet
    // saved is not considered, and a date without a rate leaves the amount empty.
    db::Query& q = titulo();
    if (!editando()) return;
    q.fieldByName("VALOR_LUCRO_PERDA")
        .setValue(escalar("SELECT KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER)\n"
                          " * KORVA_FIN.VALOR_INDICE(:I, T.DATA_VENCIMENTO) FROM KORVA_FIN.TITULO_RECEBER T\n"
                          " WHERE T.SEQUENCIAL_TITULO_RECEBER = :S",
                          {{"I", q.fieldByName("CODIGO_INDICE_LUCRO_PERDA").value()}, {"S", q.fieldByName("CHAVE").value()}}));
}
