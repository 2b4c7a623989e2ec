/*
 * Keeps the run's progress banner in a static shared pointer. gCartel returns that banner, or a
 * static silent one while none is installed, so callers always get a banner. AvisoEsperaBloqueo
 * passes a lock wait on to the banner. When the wait begins it also installs an ado tick, and when
 * the wait ends it sets the tick back to an empty one.
 */
#include "startup/core/cartel.h"

#include "platform/ado/ado.h"

namespace CNStuffContable {

namespace {

// Until a program installs its banner: nothing shown, never cancelled.
class BannerMudo : public ProgressBanner {
public:
    void CartelInicio(const QString&, bool) override {}
    void CartelMostrar(bool& Cancelado, const std::optional<QVariant>&,
                       const std::optional<QVariant>&, const std::optional<QVariant>&) override {
        // Never cancelled: operations run to the end while no banner is installed.
        Cancelado = false;
    }
    void CartelCerrar() override {}
    void Siempre_Visible(bool) override {}
    void EsperaBloqueo(bool) override {}
};

std::shared_ptr<ProgressBanner>& instalado() {
    static std::shared_ptr<ProgressBanner> banner;
    return banner;
}

} // namespace

ProgressBanner& gCartel() {
    static BannerMudo mudo;
    const std::shared_ptr<ProgressBanner>& banner = instalado();
    return banner ? *banner : static_cast<ProgressBanner&>(mudo);
}

void setBanner(std::shared_ptr<ProgressBanner> Banner) {
    instalado() = std::move(Banner);
}

void resetCartel() {
    setBanner(nullptr);
}

void AvisoEsperaBloqueo(bool Esperando) {
    gCartel().EsperaBloqueo(Esperando);
    // The tick calls gCartel() each time, so it reaches whichever banner is installed at that
    // moment.
    ado::setLockWaitTick(Esperando ? ado::LockWaitTick([] { gCartel().EsperaBloqueoSigue(); })
                                   : ado::LockWaitTick());
}

} // namespace CNStuffContable
