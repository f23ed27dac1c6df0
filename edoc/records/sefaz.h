#pragma once
// Taxpayer-registry lookup: whether a rancher's CNPJ is an active taxpayer in its state, asked of the
// document manager ("nfe/conscad") or, for a company that issues through the fiscal-document components, of
// the NF-e component's registry query; answers are cached a day in KORVA.CACHE_CADASTRO. Used without showing
// the window (ConsultaCNPJ) or as a dialog where the user picks the state and confirms the registered address
// or the postal-code service's (ConsultaNovoCNPJ).
#include <QString>
#include <functional>

#include "platform/ui/form.h"

class QRadioButton;
class TF_CEP;
namespace ui {
class Button;
class ComboBox;
class Edit;
class Label;
class Panel;
}  // namespace ui

enum class TTipoDocumentoConsulta { tdCNPJ, tdIE, tdCPF };

struct TXMLCadastro {
    QString XML, SituacaoRetorno, MotivoRetorno, SituacaoCadastro, Nome, Fantasia, CNPJ, IE, Endereco, Numero,
        Bairro, Cidade, CEP, UF, RegimeApuracao, CNAE;
    bool FalhaComunicacao = false;
};

// The NF-e component's registry query (document, document kind "CNPJ", state) for the company whose
// certificate path, password and state are given; answers the tax authority's XML or raises.
struct ComponenteCadastro {
    QString caminhoCertificado, senhaCertificado, uf, cnpj;
};
using ConsultaCadastroComponente = std::function<QString(const QString& documento, const QString& tipo,
                                                         const QString& uf, const ComponenteCadastro&)>;
// Installs the component's registry query; empty restores the NF-e component of platform/fiscal, configured
// from nfeConfig.ini beside the host program (setting "nfe/arquivoConfiguracao" names another) with the
// company's CNPJ, state and certificate.
void DefineConsultaCadastroComponente(ConsultaCadastroComponente consulta);

class TF_SEFAZ : public ui::Form {
    Q_OBJECT
  public:
    explicit TF_SEFAZ(QWidget* owner = nullptr);
    ~TF_SEFAZ() override;

    ui::Label* LProgresso = nullptr;
    ui::Label* LTipoDocumento = nullptr;
    ui::Edit* edDocumento = nullptr;
    ui::ComboBox* cmbUF = nullptr;
    ui::Button* B_Prosseguir = nullptr;
    ui::Button* B_Confirmar = nullptr;
    ui::Panel* Panel1 = nullptr;
    ui::Label* L_nome = nullptr;
    QRadioButton* R_endereco1 = nullptr;
    QRadioButton* R_endereco2 = nullptr;
    ui::Label* L_cep = nullptr;

    TXMLCadastro XMLCadastro;

    // 0 active, 1 not active (or none of several matched), -1 neither 111 nor 112, 9 component failure.
    int ConsultaCNPJ(const QString& cnpj, const QString& UF, double CodigoEmpresa);
    int ConsultaNovoCNPJ(const QString& cnpj, double CodigoEmpresa);

    static QString GetValueTag(const QString& sTag, const QString& sXML);
    static bool FindString(const QString& sSubString, const QString& sString);
    QString NomeDocumento() const;
    void Inicializa(double CodigoEmpresa);
    void ConsultaCadastro(const QString& CNPJ, const QString& UF, TXMLCadastro& cadastro);

    void FormShow();
    void B_ProsseguirClick();
    void B_ConfirmarClick();

    TF_CEP* postal() const { return _F_CEP; }

  private:
    void progresso(const QString& texto);
    void preencheDoBloco(const QString& bloco, TXMLCadastro& destino, bool enderecoSoComTag);

    double _CodigoEmpresa = 0;
    TTipoDocumentoConsulta _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    QString _Documento;
    int _Resultado = -1;
    TF_CEP* _F_CEP = nullptr;
    int v_Height = 0;
};

// HTML entities (named Latin ones, numeric and hexadecimal) in the registry's texts.
QString DecodificaEntidadesHtml(const QString& texto);
