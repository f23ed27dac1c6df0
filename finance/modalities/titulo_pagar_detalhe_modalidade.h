#pragma once
// The payment modality window: one row of a payable's modality rows (KORVA_FIN.TITULO_PAGAR_MODALIDADE),
// edited on the page of its paying bank. The window owns no data: its controls are bound to the payable
// detail's modality rows, whose handlers (titulo_modalidade_eventos.h) fill defaults and check the row.
// Each bank page offers that bank's payment types; the field rules shape the page to the chosen type,
// the page services split a slip's bar code or typeable line into the row by the bank's field map, and
// a serial bar-code reader can type the code in.
#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

#include "framework/detail_grid2.h"

class DetalheTituloModalidade;
struct TCodBarFEBRABAN;

namespace db {
class DataSource;
class Field;
class Query;
class UpdateSql;
}  // namespace db
namespace modalidade {
struct PaginaBoleto;
}
namespace serial {
class SerialPort;
}
namespace ui {
class DBEdit;
class DBText;
class Edit;
class Label;
class PageControl;
class Panel;
class RadioGroup;
class SpeedButton;
class TabSheet;
}  // namespace ui

// Opens the module's bank registry ("Cadastrar Bancos"): set once at module start.
void DefineCadastroBancos(std::function<void()> abre);
void AbreCadastroBanco();

class TF_Titulo_Pagar_Detalhe_Modalidade : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    TF_Titulo_Pagar_Detalhe_Modalidade(QWidget* owner, DetalheTituloModalidade& detalhe);
    ~TF_Titulo_Pagar_Detalhe_Modalidade() override;

    // LEIAUTE_PAGFOR of the paying bank ("CNAB 240" selects the second Bradesco page) and the favoured
    // party's bank whose default bar-code type was applied last.
    QString leiaute_pagfor;
    double NovoCodBanco = 0;
    QString V_ModalidadePagamento;
    QString SQL_TipoDocUnb, SQL_FilialCitiBank, SQL_Boleto;

    ui::SpeedButton *B_AtualizaCadForn = nullptr, *B_Leitor = nullptr;
    ui::DBEdit* DBEdit2 = nullptr;  // CODIGO_BANCO_MODALIDADE
    ui::SpeedButton *SpeedButton6 = nullptr, *SpeedButton7 = nullptr;
    ui::DBText* DBText2 = nullptr;
    ui::PageControl* PageControl1 = nullptr;
    ui::DBEdit* DBEdit1 = nullptr;  // value of the first Bradesco page, focused after a refused amount
    // The row's paying bank and its name, and the value edit of the bank page on show (each page has its
    // own); the payment type and its text are chosen on each page's own list, so no single edit holds them
    // and DBEditModalidade and DBEditDescricao stay null.
    ui::DBEdit *DBEditBanco = nullptr, *DBEditValor = nullptr, *DBEditModalidade = nullptr,
               *DBEditDescricao = nullptr;
    ui::DBText* DBTextBanco = nullptr;
    QWidget* DBComboBox1 = nullptr;

    db::Query *Q_ModalidadePagFor = nullptr, *Q_FinalidadeDocPagto = nullptr,
              *Q_CompTipoServicoPagto = nullptr, *Q_FinalidadeTedPagto = nullptr, *Q_EmpresaLocal = nullptr,
              *Q_Grid = nullptr, *Q_ParametroPerifericos = nullptr;
    db::DataSource *DS_ModalidadePagFor = nullptr, *DS_FinalidadeDocPagto = nullptr,
                   *DS_CompTipoServicoPagto = nullptr, *DS_FinalidadeTedPagto = nullptr, *DS_Grid = nullptr;
    db::UpdateSql* Upd_Grid = nullptr;
    std::unique_ptr<serial::SerialPort> ComPortLeitor;

    // Frame (window).
    void FormCreate() override;
    void FormShow() override;
    void Grava() override;
    void B_GravaClick() override;
    void B_AtualizaCadFornClick();
    void AtualizaContaFornecedor();
    void DBEdit2Exit();
    void SpeedButton6Click();
    void MostraTabBanco();

    // Page services.
    void SetarCodBarraBoleto();
    void AtualizaGridCampos();
    void SetaValorCampoBoleto(bool todosCampos);
    double TipoCodBarPadrao(double codigoBanco);
    void AplicaBancoFornecedor(ui::DBEdit* edBanco, ui::DBEdit* edTipo, ui::Label* lblTipo,
                               ui::Label* lblBanco);
    void MostraTipoCodBar(ui::DBEdit* edTipo, ui::Label* lblTipo);
    void PreencheBancoCredito(ui::DBEdit* edBanco);
    void BuscaParametroPagamentoINSS();
    void PesquisaBancoFornecedor(ui::DBEdit* ed);
    void PesquisaBancoCredito(ui::DBEdit* ed);
    void PesquisaTipoCodBar(ui::DBEdit* ed);
    void PesquisaParametroPagamentoINSS(ui::DBEdit* ed);
    void AtalhoPesquisaF3(int key, ui::SpeedButton* botao);
    void AbreConsultasBanco();
    void SetaModalidadeBB();

    // Field rules.
    void ConfiguraCamposModalidade();
    void AjustaPaginasBanrisul();
    void LimpaCamposBanrisul();
    void AjustaPaginasSafra();
    void LimpaCamposSafra();
    void AjustaPaginasSofisa();
    void LimpaCamposSofisa();
    void AjustaPaginasSicoob();
    void LimpaCamposSicoob();
    void AjustaPaginasSicredi();
    void LimpaCamposSicredi();
    void AlternaCodBarLinhaDigitavel(const QString& modo);
    bool CodBarPossuiVencimento(const QString& codigo);
    void DecompoeCodBarFEBRABAN(const QString& codigo, TCodBarFEBRABAN& partes);

    // PIX keys (P1 to P5; P6 runs inside the Bradesco and Itaú type handlers).
    void TipoChavePixAlterado(ui::RadioGroup* tipo, QWidget* chave, bool limpaChave);
    void ChavePixTeclada(ui::RadioGroup* tipo, QWidget* chave, QChar& key);
    void ChavePixSaida(ui::RadioGroup* tipo, QWidget* chave);
    void DBM_chave_pixExit();
    void ckb_Banrisul_tipo_chave_pixClick();
    void rgpBanrisulCamaraCompensacaoClick();
    void ChavePixDoFornecedor();
    // Every PIX key edit takes the longest length of the row's key type.
    void LimitaChavesPix();

    // Serial reader.
    void ConfiguraLeitorCodBar();
    void ComDataPacketLeitorPacket(const QString& texto);
    void B_LeitorClick();
    void LeitorConectado(bool ligado);

    // Page handlers reached from the frame and the field rules.
    void edBancoExit();
    void DBEdit13Exit();
    void dbeFilialCitiBankExit();
    void BarCodeEntradaExit(int banco);         // A8 / A14 of the paying bank's slip entry
    void BarCodeEntradaEnter(int banco);        // Enter in the slip entry
    void ContaBarCodeExit(int banco);           // A18: the bill's bar code left
    void ContaBlocoExit(int banco, int bloco);  // A19: a bill block left
    void TipoModalidadeEscolhido(int banco);    // payment type chosen on the page
    // Shown pages: their radio groups keep a regular caption under the pages' bold font.
    void TabBrasilShow();
    void TabRealShow();
    void TabCreditoCCBBShow();

    // The page's control of that name (raises when the window has none: a wrong name is a fault).
    template <class T>
    T* controle(const QString& nome) const {
        auto* w = findChild<T*>(nome);
        if (!w) throw std::logic_error(("Controle inexistente: " + nome).toStdString());
        return w;
    }

    DetalheTituloModalidade& detalhe() const { return detalhe_; }

  private:
    db::Query& row() const;
    db::Field& f(const QString& nome) const;
    bool inserindo() const;
    // The person type a new payment row starts with: "J" when the payee's document is a CNPJ (14 digits),
    // "F" otherwise.
    QString pessoaDoFavorecido() const;
    bool editando() const;  // insert or edit
    QString modalidade() const;
    int bancoModalidade() const;
    ui::Edit* editCodBarPagina(int banco) const;
    ui::RadioGroup* layoutPagina(int banco) const;
    ui::Edit* editContaBarCode(int banco) const;
    void criaPaginas();
    void cabeNaTela();
    void conectaPaginas();
    void sincronizaTipos();
    void restauraBradescoPagfor();
    void restauraHSBC();
    void travaFavorecido();
    // `padraoSemTipo`: the default also whenever the row has no type yet.
    void bancoBoletoPrimeiraGeracao(int pagina, bool padraoSemTipo = false);
    // The slip bank left on a CNAB 240 page other than Sicredi's: its name, and its default bar-code type
    // when the bank changed or the row has none.
    void bancoBoletoCnab240(const modalidade::PaginaBoleto& pagina);
    // The favoured party's default bank: the stored row's, the supplier's, its entity's first active
    // account's.
    QVariant bancoPadraoFavorecido();
    void criaPaginasPrimeiraGeracao();
    void criaPaginasSegundaGeracao();
    void criaPaginasCnab240();
    void criaPaginasRegionais();
    void configuraBB();
    void configuraSantander();
    void configuraItau();
    void configuraReal();
    void configuraUnibanco();
    void configuraBradesco();
    void configuraBradescoCnab240();
    void configuraCitibank();
    void dadosFavorecido();
    void mostraSubPagina(ui::PageControl* pc, ui::TabSheet* mostra, const QStringList& outras);

    void tipoBradescoPagfor(int indice, bool escreve);
    void tipoHSBC(int indice, bool escreve);
    void tipoPrimeiraGeracao(int banco);
    void tipoBradescoCnab240();
    void tipoSantander();

    DetalheTituloModalidade& detalhe_;
    db::DataSource* ds_ = nullptr;
    int ouveTipoChave_ = 0;
    // The title is paid to a separate payee: the favoured party's account is locked for this showing.
    bool favorecidoTravado_ = false;
    bool sincronizando_ = false;
};

extern TF_Titulo_Pagar_Detalhe_Modalidade* F_Titulo_Pagar_Detalhe_Modalidade;
